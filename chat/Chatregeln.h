#pragma once
#include "platform/Nachrichtendienst.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace wexa::chat {

// The first three entries of the target list, always in this order.
const QStringList& festeEinträge();
inline constexpr int EintragSuchen = 0;
inline constexpr int EintragEingeben = 1;
inline constexpr int EintragTrenner = 2;

// The received list's entry for a message: sender, colon, two blanks, text.
QString eintrag(const plattform::Nachricht& n);
// The received list with one more entry, set apart by an empty line.
QString angehängt(const QString& liste, const QString& neu);
// The text of the pop-up that announces a message.
QString popupText(const plattform::Nachricht& n, const QLocale& g);
// What saving the list appends to the file.
QString listenBlock(const QDateTime& jetzt, const QLocale& g, const QString& liste);

// Refuses a third message within five seconds.
class Senderate {
public:
    bool erlaubt(qint64 jetztMs);

private:
    QList<qint64> m_zeiten;
};

} // namespace wexa::chat
