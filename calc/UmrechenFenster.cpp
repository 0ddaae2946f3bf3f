/*
 * Builds the unit-converter window: a category list, and on each side a unit list paired with a
 * value field, each side in its own titled group box. The constructor fills the category list and
 * restores the last selection from the settings string "art,einheit1,einheit2". Choosing a
 * category refills both unit lists through Art_Click. Each unit change or user edit runs
 * umrechnen, which passes the text, the three indexes and the locale to feldUmrechnen and writes
 * the result into the other field. Every such run also stores the selection back into the
 * settings, except while m_lädt marks the restore in progress.
 */
#include "UmrechenFenster.h"

#include "Einheiten.h"

#include "core/Programm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace wexa::rechner {

namespace {

// Stacks one or two widgets vertically in a titled group box; the caller places the returned box
// in its own layout, which gives it a parent.
QGroupBox* rahmen(const QString& titel, QWidget* inhalt, QWidget* zweites = nullptr) {
    auto* box = new QGroupBox(titel);
    auto* l = new QVBoxLayout(box);
    l->addWidget(inhalt);
    if (zweites) l->addWidget(zweites);
    return box;
}

} // namespace

UmrechenFenster::UmrechenFenster(Programm& p, std::function<void()> geschlossen, QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_p(p), m_geschlossen(std::move(geschlossen)) {
    setObjectName(QStringLiteral("UmrechenFenster"));
    setWindowTitle(QStringLiteral("Einheiten-Umrechner 0.9"));

    m_art = new QComboBox;
    m_art->setObjectName(QStringLiteral("Art"));
    m_art->setToolTip(QStringLiteral("Die Art der physikalischen Größe einstellen."));
    m_einheit1 = new QComboBox;
    m_einheit1->setObjectName(QStringLiteral("Einheit1"));
    m_einheit1->setToolTip(QStringLiteral("Hier die Ausgangseinheit auswählen."));
    m_text1 = new QLineEdit(QStringLiteral("0"));
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setToolTip(QStringLiteral("Eingabefeld für Ausgangswert."));
    m_einheit2 = new QComboBox;
    m_einheit2->setObjectName(QStringLiteral("Einheit2"));
    m_einheit2->setToolTip(QStringLiteral("Hier die Zieleinheit einstellen."));
    m_text2 = new QLineEdit(QStringLiteral("0"));
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setToolTip(QStringLiteral("Zeigt das Rechenergebnis an. Wenn hier etwas eingegeben wird, steht "
                                       "das Ergebnis im linken Eingabefeld."));
    m_label4 = new QLabel(QStringLiteral("  Hinweis!"));
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setToolTip(QStringLiteral(
        "Bestandteil von 'Wexa - nützliche Funktionen'. Hilfe durch zeigen auf das entspr. Objekt!"));

    // Row 0 holds the category box and the note; row 1 holds the two sides, left and right.
    auto* raster = new QGridLayout(this);
    raster->addWidget(rahmen(QStringLiteral("Umrechnungsart"), m_art), 0, 0);
    raster->addWidget(m_label4, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(rahmen(QStringLiteral("Feld 1"), m_einheit1, m_text1), 1, 0);
    raster->addWidget(rahmen(QStringLiteral("Feld 2"), m_einheit2, m_text2), 1, 1);

    m_text1->installEventFilter(this);
    m_text2->installEventFilter(this);

    // A new category rebuilds both unit lists and converts once.
    connect(m_art, &QComboBox::currentIndexChanged, this, [this] { Art_Click(); });
    // A unit chosen on either side converts the left value into the right field.
    auto links = [this] { umrechnen(m_text1, m_einheit1, m_text2, m_einheit2); };
    connect(m_einheit1, &QComboBox::currentIndexChanged, this, links);
    connect(m_einheit2, &QComboBox::currentIndexChanged, this, links);
    // activated also fires when the user picks the entry that is already current, where
    // currentIndexChanged stays silent, so re-picking a unit still converts; a changed pick
    // therefore converts twice.
    connect(m_einheit1, &QComboBox::activated, this, links);
    connect(m_einheit2, &QComboBox::activated, this, links);
    // Only the user's own edits convert: results written into a field change
    // nothing further, so the two fields never chase each other.
    connect(m_text1, &QLineEdit::textEdited, this, links);
    connect(m_text2, &QLineEdit::textEdited, this,
            [this] { umrechnen(m_text2, m_einheit2, m_text1, m_einheit1); });

    // Runs after the connections, so setting the restored category index already refills the unit
    // lists before the unit indexes are applied.
    auswahlWiederherstellen();
}

void UmrechenFenster::auswahlWiederherstellen() {
    // Read before anything is selected; for example "2,1,3" gives the parts "2", "1" and "3".
    const QStringList teile = m_p.einstellungen.umrechner.split(QLatin1Char(','));
    m_lädt = true;
    // Adding items to the empty list makes index 0 current, which fires Art_Click for category 0;
    // m_lädt keeps these halfway states out of the settings.
    m_art->addItems(umrechnungsarten());
    m_art->setCurrentIndex(0);
    QComboBox* listen[] = {m_art, m_einheit1, m_einheit2};
    // Order matters because the unit counts depend on the category. Tracing "2,1,3": category 2 is
    // set and its units are filled; then unit 1 and unit 3 are set if that category has that many
    // units. With "2,x,3" the loop stops at "x" and keeps units 0 and 0. An empty setting yields
    // one empty part, so the category stays 0.
    for (int i = 0; i < 3 && i < teile.size(); ++i) {
        bool ok = false;
        const int index = teile[i].trimmed().toInt(&ok);
        // A hand-edited or damaged value: keep what is selected so far.
        if (!ok || index < 0 || index >= listen[i]->count()) break;
        listen[i]->setCurrentIndex(index);
    }
    m_lädt = false;
    // Writes back the selection actually reached, so a damaged value is replaced by a valid one.
    auswahlMerken();
}

void UmrechenFenster::Art_Click() {
    // Blocks the unit signals while the lists are cleared and refilled, so nothing converts
    // against half-filled lists; the single umrechnen call at the end converts once.
    const QSignalBlocker b1(m_einheit1);
    const QSignalBlocker b2(m_einheit2);
    m_einheit1->clear();
    m_einheit2->clear();
    const int art = m_art->currentIndex();
    // currentIndex is -1 when the category list is empty.
    if (art < 0 || art >= umrechnungsarten().size()) {
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Fehler beim Itemcheck."), plattform::vbOKOnly);
        return;
    }
    // Both lists get the same units in the same order, so an index names the same unit on either
    // side.
    for (const Einheit* e : einheitenDer(art)) {
        m_einheit1->addItem(QString::fromUtf8(e->name));
        m_einheit2->addItem(QString::fromUtf8(e->name));
    }
    m_einheit1->setCurrentIndex(0);
    m_einheit2->setCurrentIndex(0);
    umrechnen(m_text1, m_einheit1, m_text2, m_einheit2);
}

void UmrechenFenster::umrechnen(QLineEdit* quelle, QComboBox* von, QLineEdit* ziel, QComboBox* nach) {
    // Stores the selection first, so it is kept even when the conversion returns early.
    auswahlMerken();
    // An empty unit list reports -1, for example after Art_Click hit the error path.
    if (von->currentIndex() < 0 || nach->currentIndex() < 0) return;
    const Umrechnung u = feldUmrechnen(quelle->text(), m_art->currentIndex(), von->currentIndex(),
                                       nach->currentIndex(), m_p.gebietsschema);
    // feldUmrechnen may rewrite the source text; the cursor is then moved to its end so typing
    // continues after it.
    if (u.quelleGeändert) {
        quelle->setText(u.quelltext);
        quelle->setCursorPosition(static_cast<int>(u.quelltext.size()));
    }
    // An empty optional leaves the target as it was; writing only on a difference avoids resetting
    // an unchanged target.
    if (u.ziel && ziel->text() != *u.ziel) ziel->setText(*u.ziel);
}

QString UmrechenFenster::auswahl() const {
    return QStringLiteral("%1,%2,%3")
        .arg(m_art->currentIndex())
        .arg(m_einheit1->currentIndex())
        .arg(m_einheit2->currentIndex());
}

// Kept up to date on every change, so a program that ends with the window
// open still stores what was chosen.
void UmrechenFenster::auswahlMerken() {
    // Skipped during the restore and when there is no category, which would store "-1,...".
    if (m_lädt || m_art->currentIndex() < 0) return;
    m_p.einstellungen.umrechner = auswahl();
}

void UmrechenFenster::closeEvent(QCloseEvent* e) {
    auswahlMerken();
    e->accept(); // a top-level widget is only hidden by this
    if (m_geschlossen) m_geschlossen();
}

bool UmrechenFenster::eventFilter(QObject* o, QEvent* e) {
    // A click into a value field selects all of it, ready to be typed over.
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::FocusIn) {
        if (auto* feld = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
    }
    // The event is never consumed here.
    return QWidget::eventFilter(o, e);
}

} // namespace wexa::rechner
