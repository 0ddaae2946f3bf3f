#pragma once
#include "../Parallelport.h"

#include <QByteArray>

namespace wexa::plattform {

// The system calls the ppdev back end makes, behind a seam so the tests can
// check the register translation without hardware.
class PpdevZugriff {
public:
    virtual ~PpdevZugriff() = default;
    // A file descriptor, or -1 with the errno value in `fehler`.
    virtual int öffnen(const QByteArray& pfad, int& fehler);
    // 0 on success, else -1 with the errno value in `fehler`.
    virtual int steuern(int fd, unsigned long anfrage, void* wert, int& fehler);
    virtual void schließen(int fd);
};

// One real parallel port through the kernel's ppdev driver (/dev/parportN).
// Owns the open descriptor and holds the port claimed for its lifetime.
// The kernel lets a program set data, control bits 0-3 and the direction
// (bit 5); bits 4, 6 and 7 stay as they are and read as 0, and a write
// asking for them reports a failure instead of pretending.
class PpdevPort final : public Parallelport {
public:
    PpdevPort(qint16 basis, int fd, PpdevZugriff& zugriff);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    qint16 basis() const override { return m_basis; }
    qint16 Inp32(qint16 adresse) override;
    void Out32(qint16 adresse, qint16 wert) override;
    QString fehler() const override { return m_fehler; }

private:
    bool ioctlByte(unsigned long anfrage, unsigned char& wert);

    qint16 m_basis;
    int m_fd;
    PpdevZugriff& m_zugriff;
    bool m_rückwärts = false; // shadow of the direction bit, which ppdev cannot read back
    QString m_fehler;
};

// Finds the ppdev device whose base address (the first number of
// <proc>/parportN/base-addr) is the asked one, opens and claims it.
class PpdevQuelle final : public Portquelle {
public:
    explicit PpdevQuelle(QString procOrdner = QStringLiteral("/proc/sys/dev/parport"),
                         QString devOrdner = QStringLiteral("/dev"), PpdevZugriff* zugriff = nullptr);
    std::unique_ptr<Parallelport> öffnen(qint16 basis, QString& grund) override;

    // The device name ("parport0") for a base address; empty when the kernel knows none.
    QString geräteName(qint16 basis) const;

private:
    QString m_proc, m_dev;
    PpdevZugriff m_echt;
    PpdevZugriff& m_zugriff;
};

} // namespace wexa::plattform
