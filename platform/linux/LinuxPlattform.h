#pragma once
#include "../Plattform.h"

#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QPointer>
#include <memory>

class QDialog;

namespace wexa::plattform {

class LinuxUhr final : public Uhr {
public:
    QDateTime Now() const override;
    qint64 GetTickCount() const override;
    qint64 QueryPerformanceCounter() const override;
    qint64 QueryPerformanceFrequency() const override { return 1'000'000'000; }
    void Sleep(int ms) override;
};

// Qt message and input boxes: German button texts come from Qt's own
// translations, which main() loads.
class QtDialoge final : public Dialoge {
public:
    int MsgBox(const QString& text, int stil, const QString& titel) override;
    QString InputBox(const QString& text, const QString& titel, const QString& vorgabe,
                     bool verdeckt) override;
    void alleSchließen() override;

private:
    // The boxes now in exec(), innermost last.
    QList<QPointer<QDialog>> m_offen;
};

class LinuxStarter final : public Programmstarter {
public:
    bool Shell(const QString& programm, const QStringList& argumente) override;
    bool starteRolle(Rolle rolle, const QStringList& argumente) override;
    bool ShellExecute(const QString& dateiOderUrl) override;
    // The candidates tried for a role, in order of preference.
    static QStringList kandidaten(Rolle rolle);
};

// EWMH over Xlib; without an X display nothing is found.
class X11Fenster final : public Fenster {
public:
    Fensterkennung FindWindow(const QString& titel) override;
    Fensterkennung FensterMitTitelteil(const QString& teil) override;
    bool SetForegroundWindow(Fensterkennung fenster) override;
    Fensterkennung GetForegroundWindow() override;
    QStringList Fensterklasse(Fensterkennung fenster) override;
};

class LinuxSystem final : public System {
public:
    QString GetUserName() const override;
    QString ComputerName() const override;
    QString Programmordner() const override;
    QString Programmname() const override;
    QString Programmdatei() const override;
    QString Befehlszeile() const override;
    QLocale Gebietsschema() const override { return QLocale::system(); }
    bool PrevInstance() override;
    bool instanzLäuft(const QString& programmname) const override;
    bool ErsteInstanzRufen() override;
    void beiInstanzRuf(std::function<void()> ruf) override;
    // Where the per-user instance lock of a program in a folder lives: in
    // sperrordner(); the instance channel is a local socket beside it. Empty
    // when no private folder can be had.
    static QString sperrdatei(const QString& programmordner, const QString& programmname);
    static QString kanal(const QString& sperrdatei);
    // $XDG_RUNTIME_DIR when it is the user's own with no access for others,
    // else $XDG_CACHE_HOME/Wexa (created, mode 0700); empty when neither is
    // private.
    static QString sperrordner();
    // The folder of the program's files for an executable in exeOrdner: that
    // folder itself for a copy run from a writable folder; for an installed
    // copy (the folder is not writable, or it is the bin folder of an
    // installation) the sub-folder "Wexa" of datenordner, created here.
    static QString dateiordner(const QString& exeOrdner, bool beschreibbar, const QString& datenordner);

private:
    std::unique_ptr<QLockFile> m_sperre;
    std::unique_ptr<QLocalServer> m_kanal;
    std::function<void()> m_ruf;
    mutable QString m_programmordner;
};

class LinuxPlattform {
public:
    Plattform plattform() { return {m_uhr, m_dialoge, m_starter, m_fenster, m_system}; }

private:
    LinuxUhr m_uhr;
    QtDialoge m_dialoge;
    LinuxStarter m_starter;
    X11Fenster m_fenster;
    LinuxSystem m_system;
};

} // namespace wexa::plattform
