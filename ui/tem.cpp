#include "tem.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QProgressDialog>
#include <QToolButton>
#include <bitset>
#include <memory>

#include "angaben.h"
#include "ansage.h"
#include "anwendung.h"
#include "anzeige.h"
#include "auswahlgruppe.h"
#include "beschriftung.h"
#include "drehfeldzugang.h"
#include "eingabezeilezugang.h"
#include "einrichtung.h"
#include "einstellfeld.h"
#include "konstanten.h"
#include "notizfeld.h"
#include "platz.h"
#include "signalweg.h"
#include "suchdialog.h"
#include "taste.h"
#include "tastung.h"
#include "textzeile.h"
#include "walzen.h"
#include "zeichensatz.h"

// The constructor does not set this pointer; it is null until other code assigns it.
TEM* EM = nullptr;

namespace {

// nummer counts from 1: it picks dizuvo::Alphabet[nummer - 1] and forms the object name, such as
// Button1. The other values are pixels; the height is the same for all keys and is set in the
// constructor.
struct Buchstabentaste {
    int nummer;
    int links;
    int oben;
    int breite;
};

// The letter keys in the window's order: three staggered rows, QWERTZ.
constexpr Buchstabentaste Tasten[] = {
    {1, 202, 264, 21},  {2, 350, 291, 20},  {7, 331, 264, 20},  {6, 298, 264, 21},
    {8, 367, 264, 19},  {10, 399, 264, 19}, {3, 285, 291, 19},  {4, 267, 264, 21},
    {5, 256, 240, 19},  {9, 418, 240, 21},  {11, 430, 264, 21}, {12, 463, 264, 20},
    {17, 192, 240, 18}, {16, 482, 240, 21}, {18, 289, 240, 19}, {20, 319, 240, 19},
    {13, 415, 291, 19}, {14, 382, 291, 21}, {15, 451, 240, 19}, {19, 234, 264, 21},
    {21, 386, 240, 21}, {22, 315, 291, 20}, {26, 352, 240, 21}, {23, 224, 240, 19},
    {24, 251, 291, 21}, {25, 220, 291, 19},
};

// Which rotors the next key moves on, by the core's stepping rule.
std::array<bool, 3> Dreht(const dizuvo::Zustand& z) {
    const auto [s1, s2, s3] =
        dizuvo::walzen::Geschaltet(z.Stellung1, z.Stellung2, z.Stellung3, z.Kerbe2, z.Kerbe3);
    return {s1 != z.Stellung1, s2 != z.Stellung2, s3 != z.Stellung3};
}

QFont Schrift(const QString& familie, int pixel, bool fett) {
    // Where the named faces are missing, keep the proportional one proportional and the
    // fixed-pitch one fixed-pitch, so the columns of the display line up.
    static const bool ersetzt = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(
            QStringLiteral("Courier New"),
            {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        // The value itself is not needed: a local static is initialised once, so the substitutes
        // are registered at the first call only.
        return true;
    }();
    Q_UNUSED(ersetzt);
    QFont f(familie);
    // A size in pixels does not follow the screen's logical DPI, so the lettering stays in
    // proportion to the fixed pixel geometry.
    f.setPixelSize(pixel);
    f.setBold(fett);
    // The hint guides the font matching when neither the family nor a substitute is installed.
    f.setStyleHint(familie == QLatin1String("Courier New") ? QFont::TypeWriter : QFont::SansSerif);
    return f;
}

// Button pictures are drawn on a background colour, the one of the bottom-left pixel.
QPixmap Transparent(const QImage& bild) {
    QPixmap pixmap = QPixmap::fromImage(bild);
    const QColor grund = bild.pixelColor(0, bild.height() - 1);
    // MaskInColor makes every pixel of this colour transparent, inside the picture as well as
    // around it.
    pixmap.setMask(pixmap.createMaskFromColor(grund, Qt::MaskInColor));
    return pixmap;
}

// A settings filter's set: the given characters less every one the field holds now, plus
// backspace; built afresh at every key press.
bool Erlaubt(std::string_view zeichen, const QString& feldtext, char key) {
    // With Alphabet as the set and AB in the field, C passes, a second A is refused and backspace
    // passes.
    std::bitset<256> menge;
    for (const char c : zeichen) {
        // A plain char may be signed; the cast keeps the index within 0 to 255 for characters
        // above ASCII.
        menge.set(static_cast<unsigned char>(c));
    }
    for (const char c : Zeichensatz::NachCp1252(feldtext)) {
        menge.reset(static_cast<unsigned char>(c));
    }
    // Set last, so that nothing in the field can take backspace out again.
    menge.set('\b');
    return menge.test(static_cast<unsigned char>(key));
}

// Latin-1 turns each byte into exactly one character, so the columns of a display line keep their
// positions.
QString Zeile(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The view refers to a local character; Textzeile appends it to its own text before returning, so
// nothing keeps the reference.
void Anhaengen(Textzeile* feld, char c) {
    const QChar zeichen = Zeichensatz::AusCp1252(c);
    feld->Anhaengen(QStringView(&zeichen, 1));
}

// A pasted text is keyed in pieces of this many characters; between two pieces the progress
// is shown and a cancel is seen.
constexpr qsizetype Stueck = qsizetype(1) << 16;
// The progress in thousandths, whatever the text's length.
constexpr int Promille = 1000;

// Groups of five letters separated by one space, ten groups to a line, as messages were sent.
QString Fuenfergruppen(const QString& text) {
    QString gruppen;
    // Room for at least all the separators: 12 letters need 2 and 12 + 12 / 5 reserves 14.
    gruppen.reserve(text.size() + text.size() / 5);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A separator is written only ahead of a following letter, so none stands at the start or
        // the end.
        if (i > 0 && i % 5 == 0) {
            // Fifty letters make ten groups: at i = 45 a space is due, at i = 50 a line break.
            gruppen += i % 50 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
        }
        gruppen += text.at(i);
    }
    return gruppen;
}

// What a screen reader says after a keyed letter: the output letter, then the window letters
// one by one.
QString Tastungsansage(const dizuvo::Tastung& t) {
    const QChar zeichen[] = {QLatin1Char(t.Ausgabe), QLatin1Char(t.Fenster[0]),
                             QLatin1Char(t.Fenster[1]), QLatin1Char(t.Fenster[2])};
    // Each arg call fills the lowest marker left, so the calls must follow the order of the spoken
    // sentence.
    return QStringLiteral("%1, Walzen %2 %3 %4")
        .arg(zeichen[0])
        .arg(zeichen[1])
        .arg(zeichen[2])
        .arg(zeichen[3]);
}

} // namespace

TEM::TEM(QWidget* parent) : Formular(parent) {
    // Screen readers read the toolkit's own fields in the dialogs through this program's
    // interfaces too: Qt's own loop for ever on the word at the end of the text.
    QAccessible::installFactory(&EingabezeileZugang::Fabrik);
    QAccessible::installFactory(&DrehfeldZugang::Fabrik);
    const QFont f1 = Schrift(QStringLiteral("MS Sans Serif"), 11, false);
    const QFont f2 = Schrift(QStringLiteral("MS Sans Serif"), 11, true);
    const QFont f3 = Schrift(QStringLiteral("MS Sans Serif"), 13, true);
    const QFont f4 = Schrift(QStringLiteral("Courier New"), 13, true);
    const QFont f5 = Schrift(QStringLiteral("Courier New"), 11, true);

    setObjectName(QStringLiteral("EM"));
    setWindowTitle(QStringLiteral("Dizuvo mit dreiWalzen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(653, 480);
    setFont(f1);
    QPalette gruen = palette();
    gruen.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(gruen);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(QStringLiteral(":/dizuvo.ico")));
    setZentriert(true);

    Start = new QToolButton(this);
    Start->setObjectName(QStringLiteral("Start"));
    Start->setGeometry(24, 232, 33, 33);
    Start->setFont(f2);
    Start->setFocusPolicy(Qt::NoFocus);
    Start->setIcon(Transparent(QImage(QStringLiteral(":/start.bmp"))));
    Start->setIconSize(QSize(16, 16));
    Start->setToolTip(QStringLiteral("Maschinenstart"));
    Start->setAccessibleName(Start->toolTip());
    Start->setAccessibleDescription(
        QStringLiteral("Die Taste F5 startet die Maschine von überall im Fenster."));

    const auto einstellung = [this, &f3](const char* name, const QString& label, int links,
                                         int oben, int breite, int labelBreite, int maxLength,
                                         const QString& text) {
        auto* f = new Einstellfeld(this);
        f->setObjectName(QLatin1String(name));
        f->setFont(f3);
        f->setGeometry(links, oben, breite, 24);
        f->setMaxLength(maxLength);
        f->setText(text);
        Beschriften(f, label, labelBreite, f3);
        return f;
    };
    // Keyed text has no length limit and is only ever written by the program.
    const auto textzeile = [this, &f3, &f4](const char* name, const QString& label, int oben,
                                            int labelBreite) {
        auto* f = new Textzeile(this);
        f->setObjectName(QLatin1String(name));
        f->setFont(f4);
        f->setGeometry(96, oben, 545, 24);
        Beschriften(f, label, labelBreite, f3);
        return f;
    };
    Walzenlage = einstellung("Walzenlage", QStringLiteral("Walzenlage"), 96, 16, 41, 83, 3,
                             QStringLiteral("321"));
    Eingabe = textzeile("Eingabe", QStringLiteral("Eingabe"), 152, 59);
    Ausgabe = textzeile("Ausgabe", QStringLiteral("Ausgabe"), 200, 63);
    Ringe = einstellung("Ringe", QStringLiteral("Ringstellung"), 248, 16, 41, 87, 3,
                        QStringLiteral("AAA"));
    Stecker = einstellung("Stecker", QStringLiteral("Stecker"), 96, 112, 209, 54, 20, QString());
    Grund = einstellung("Grund", QStringLiteral("Grundstellung"), 408, 16, 41, 96, 3,
                        QStringLiteral("AAA"));
    Ringe->setGrossbuchstaben(true);
    Grund->setGrossbuchstaben(true);

    QWidget* vorige = Grund;
    QWidget::setTabOrder(Walzenlage, Eingabe);
    QWidget::setTabOrder(Eingabe, Ausgabe);
    QWidget::setTabOrder(Ausgabe, Ringe);
    QWidget::setTabOrder(Ringe, Stecker);
    QWidget::setTabOrder(Stecker, Grund);
    for (const Buchstabentaste& t : Tasten) {
        const QString buchstabe(QChar::fromLatin1(dizuvo::Alphabet[std::size_t(t.nummer - 1)]));
        auto* taste = new Taste(buchstabe, this);
        taste->setObjectName(QStringLiteral("Button%1").arg(t.nummer));
        taste->setGeometry(t.links, t.oben, t.breite, 20);
        taste->setFont(f2);
        taste->setEnabled(false);
        taste->setAccessibleName(buchstabe);
        QWidget::setTabOrder(vorige, taste);
        vorige = taste;
        connect(taste, &QPushButton::clicked, this,
                [this, taste] { Anwendung::Behandeln([&] { ButtonClick(taste); }); });
        TastenVerfolgen(taste);
    }

    Ende = new Taste(this);
    Ende->setObjectName(QStringLiteral("Ende"));
    Ende->setGeometry(24, 280, 33, 33);
    Ende->setFont(f1);
    const QPixmap stop = Transparent(QImage(QStringLiteral(":/ende.bmp")));
    QIcon stopBild;
    stopBild.addPixmap(stop.copy(0, 0, 18, 18), QIcon::Normal);
    stopBild.addPixmap(stop.copy(18, 0, 18, 18), QIcon::Disabled);
    Ende->setIcon(stopBild);
    Ende->setIconSize(QSize(18, 18));
    Ende->setToolTip(QStringLiteral("stopt die Dizuvo"));
    Ende->setAccessibleName(Ende->toolTip());
    Ende->setEnabled(false);
    QWidget::setTabOrder(vorige, Ende);

    ReflektorWahl =
        new Auswahlgruppe(QStringLiteral("Reflektorwahl"),
                          {QStringLiteral("Reflektor B"), QStringLiteral("Reflektor C")}, this);
    ReflektorWahl->setObjectName(QStringLiteral("ReflektorWahl"));
    ReflektorWahl->setGeometry(8, 56, 241, 41);
    ReflektorWahl->setFont(f3);
    ReflektorWahl->setItemIndex(0);

    RotorAnzeige = new Notizfeld(this);
    RotorAnzeige->setObjectName(QStringLiteral("RotorAnzeige"));
    RotorAnzeige->setGeometry(8, 336, 633, 132);
    RotorAnzeige->setFont(f5);
    RotorAnzeige->setAccessibleName(QStringLiteral("Rotoranzeige"));

    QWidget* letzte = Ende;
    for (QWidget* item : ReflektorWahl->findChildren<QWidget*>()) {
        QWidget::setTabOrder(letzte, item);
        letzte = item;
        TastenVerfolgen(item);
    }
    QWidget::setTabOrder(letzte, RotorAnzeige);

    setCancelButton(Ende);
    setOnKeyPress([this](QObject* s, char& k) { FormKeyPress(s, k); });
    TastenVerfolgen(Walzenlage, [this](QObject* s, char& k) { WalzenlageKeyPress(s, k); });
    TastenVerfolgen(Eingabe);
    TastenVerfolgen(Ausgabe);
    TastenVerfolgen(Ringe, [this](QObject* s, char& k) { RingeKeyPress(s, k); });
    TastenVerfolgen(Stecker, [this](QObject* s, char& k) { SteckerKeyPress(s, k); });
    TastenVerfolgen(Grund, [this](QObject* s, char& k) { RingeKeyPress(s, k); });
    TastenVerfolgen(Ende);
    TastenVerfolgen(RotorAnzeige);

    // Paste keys the message wherever the focus is but in the display, which keeps its keys.
    auto* einfuegen = new QAction(this);
    einfuegen->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    addAction(einfuegen);
    connect(einfuegen, &QAction::triggered, this, [this] {
        if (QApplication::focusWidget() != RotorAnzeige) {
            Anwendung::Behandeln([this] { NachrichtTasten(QGuiApplication::clipboard()->text()); });
        }
    });
    EinfuegenUndTasten = new QAction(QStringLiteral("Einfügen und tasten"), this);
    EinfuegenUndTasten->setEnabled(false);
    Eingabe->addAction(EinfuegenUndTasten);
    connect(EinfuegenUndTasten, &QAction::triggered, this, [this] {
        Anwendung::Behandeln([this] { NachrichtTasten(QGuiApplication::clipboard()->text()); });
    });
    for (Textzeile* feld : {Eingabe, Ausgabe}) {
        auto* gruppen = new QAction(QStringLiteral("In Fünfergruppen kopieren"), feld);
        feld->addAction(gruppen);
        connect(gruppen, &QAction::triggered, this, [this, feld] { FuenfergruppenKopieren(feld); });
    }
    setAcceptDrops(true);

    // The key search, from the text lines' context menus and by Ctrl+F anywhere; Ctrl+F is
    // a shortcut, so it keys nothing.
    auto* suchen = new QAction(QStringLiteral("Schlüssel suchen …"), this);
    suchen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    addAction(suchen);
    Eingabe->addAction(suchen);
    Ausgabe->addAction(suchen);
    connect(suchen, &QAction::triggered, this, &TEM::SchluesselSuchen);

    // Start stays out of the tab order; the keyboard reaches it by F5.
    auto* starten = new QAction(this);
    starten->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(starten);
    connect(starten, &QAction::triggered, Start, &QToolButton::click);
    Ansager = new Ansage(this);
    auto* signalweg = new QAction(QStringLiteral("Signalweg zeigen"), RotorAnzeige);
    signalweg->setShortcut(QKeySequence(Qt::Key_F2));
    signalweg->setShortcutContext(Qt::WindowShortcut);
    RotorAnzeige->addAction(signalweg);
    connect(signalweg, &QAction::triggered, this, &TEM::SignalwegZeigen);

    connect(Start, &QToolButton::clicked, this,
            [this] { Anwendung::Behandeln([this] { StartClick(Start); }); });
    connect(Ende, &QPushButton::clicked, this,
            [this] { Anwendung::Behandeln([this] { EndeClick(Ende); }); });
}

void TEM::StartClick(QObject*) {
    const std::string walzenlage = Zeichensatz::NachCp1252(Walzenlage->text());
    const std::string ringe = Zeichensatz::NachCp1252(Ringe->text());
    const std::string stecker = Zeichensatz::NachCp1252(Stecker->text());
    const std::string grund = Zeichensatz::NachCp1252(Grund->text());
    const dizuvo::Einrichtung ergebnis = dizuvo::Einrichten(
        Maschine, {walzenlage, ringe, stecker, grund, ReflektorWahl->ItemIndex()});
    if (ergebnis != dizuvo::Einrichtung::Erfolg) {
        const std::string_view meldung = dizuvo::Meldung(ergebnis);
        Anwendung::Fehlermeldung(this,
                                 QString::fromUtf8(meldung.data(), qsizetype(meldung.size())));
        return;
    }
    ButtonEinAus(true);
    Eingabe->setText(QString());
    Ausgabe->setText(QString());
    for (Einstellfeld* f : {Walzenlage, Ringe, Grund, Stecker}) {
        f->setReadOnly(true);
    }
    setKeyPreview(true);
    EinfuegenUndTasten->setEnabled(true);
    Start->setEnabled(false);
    Ende->setEnabled(true);
    QStringList zeilen;
    for (const std::string& zeile : dizuvo::Anzeige(Maschine)) {
        zeilen << Zeile(zeile);
    }
    Verdrahtung = zeilen.join(QLatin1Char('\n'));
    Anzeige();
    // The rings as the field holds them: one that is no letter is kept, and keys as Z.
    const QString ringtext = Ringe->text();
    WegStand = {{Maschine.WalzenNr1, Maschine.WalzenNr2, Maschine.WalzenNr3},
                {ringtext.at(0), ringtext.at(1), ringtext.at(2)},
                {dizuvo::Buchstabe(Maschine.Stellung1), dizuvo::Buchstabe(Maschine.Stellung2),
                 dizuvo::Buchstabe(Maschine.Stellung3)},
                ReflektorWahl->ItemIndex() == 0 ? 'B' : 'C',
                std::nullopt,
                true,
                Dreht(Maschine)};
    if (Weg) {
        Weg->Setzen(WegStand);
    }
    Ansager->Sagen(QStringLiteral("Maschine läuft"));
}

// Undoes the mode switch of StartClick but leaves the texts and the display in place. Grund keeps
// the last window letters, so another Start without editing continues from that position, not from
// the one first entered.
void TEM::EndeClick(QObject*) {
    ButtonEinAus(false);
    for (Einstellfeld* f : {Walzenlage, Ringe, Grund, Stecker}) {
        f->setReadOnly(false);
    }
    setKeyPreview(false);
    EinfuegenUndTasten->setEnabled(false);
    Start->setEnabled(true);
    Ende->setEnabled(false);
    // Only the flag changes; the last path and window letters stay in the state.
    WegStand.Laeuft = false;
    if (Weg) {
        Weg->Setzen(WegStand);
    }
    Ansager->Sagen(QStringLiteral("Maschine gestoppt"));
}

void TEM::ButtonEinAus(bool enable) {
    for (int n = 1; n <= 26; ++n) {
        // qobject_cast gives null for a null pointer or an object that is not a widget, and such a
        // number is skipped.
        if (auto* taste =
                qobject_cast<QWidget*>(FindComponent(QStringLiteral("Button%1").arg(n)))) {
            taste->setEnabled(enable);
        }
    }
}

// Finds the letter by looking for the number whose button is the sender; an unknown sender keys
// nothing. KeyPreview needs no test here, since the buttons are disabled in setting mode and a
// disabled button sends no click.
void TEM::ButtonClick(QObject* Sender) {
    for (int n = 1; n <= 26; ++n) {
        if (FindComponent(QStringLiteral("Button%1").arg(n)) == Sender) {
            const char buchstabe = dizuvo::Alphabet[std::size_t(n - 1)];
            // Entered before the keying, so the letter stands in Eingabe even if Codieren throws.
            Anhaengen(Eingabe, buchstabe);
            Codieren(buchstabe);
            return;
        }
    }
}

void TEM::FormKeyPress(QObject*, char& Key) {
    // In setting mode the machine may be half built by a failed Start: never key there.
    if (!KeyPreview()) {
        return;
    }
    const char buchstabe = Zeichensatz::Gross(Key);
    // Characters without an index in the alphabet, such as digits, spaces and control characters,
    // key nothing and leave both text lines alone.
    if (dizuvo::Buchstabenindex(buchstabe) < 0) {
        return;
    }
    Anhaengen(Eingabe, buchstabe);
    Codieren(buchstabe);
}

// Each digit may stand in the field once: with 32 entered, another 3 becomes 0 and is thereby
// refused, while 1 is kept.
void TEM::WalzenlageKeyPress(QObject*, char& Key) {
    if (!Erlaubt(dizuvo::Walzenziffern, Walzenlage->text(), Key)) {
        Key = 0;
    }
}

void TEM::SteckerKeyPress(QObject*, char& Key) {
    // Raised to a capital before the test, because the set is compared by character code: with AB
    // in the field a typed a becomes A and is refused as a repeat. Key is a reference, so the
    // caller also receives the capital.
    Key = Zeichensatz::Gross(Key);
    if (!Erlaubt(dizuvo::Alphabet, Stecker->text(), Key)) {
        Key = 0;
    }
}

// Repeats are allowed, as in AAA, so the field's text is not consulted. Small letters pass
// unchanged here, unlike in SteckerKeyPress; the constructor turns on setGrossbuchstaben for both
// fields that use this filter.
void TEM::RingeKeyPress(QObject*, char& Key) {
    const bool buchstabe = (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z');
    if (Key != '\b' && !buchstabe) {
        Key = 0;
    }
}

// Expects a capital from the alphabet that the caller has already put into Eingabe, and completes
// the step with the display, the output letter and the announcement.
void TEM::Codieren(char buchstabe) {
    const dizuvo::Tastung t = dizuvo::Codieren(Maschine, buchstabe);
    Zeigen(t);
    Anhaengen(Ausgabe, t.Ausgabe);
    Ansager->Sagen(Tastungsansage(t));
}

// The window letters, and the wiring display with the trace line under it, written at once.
void TEM::Zeigen(const dizuvo::Tastung& t) {
    Grund->setText(QString::fromLatin1(t.Fenster.data(), qsizetype(t.Fenster.size())));
    RotorAnzeige->setPlainText(Verdrahtung + QLatin1Char('\n') + Zeile(dizuvo::Spurzeile(t.Weg)));
    WegStand.Fenster = t.Fenster;
    WegStand.Weg = t.Weg;
    WegStand.Dreht = Dreht(Maschine);
    if (Weg) {
        Weg->Setzen(WegStand);
    }
}

void TEM::SignalwegZeigen() {
    if (!Weg) {
        Weg = new Signalweg(this);
        Weg->resize(Weg->sizeHint());
        Weg->Setzen(WegStand);
        Daneben(Weg, this, Weg->minimumWidth());
    }
    Weg->show();
    Weg->raise();
    Weg->activateWindow();
}

void TEM::NachrichtTasten(const QString& text) {
    // In setting mode nothing is keyed, as with typed letters.
    if (!KeyPreview()) {
        return;
    }
    // Counting first gives the exact size to reserve and lets a text without letters end here with
    // nothing changed.
    qsizetype anzahl = 0;
    for (const QChar c : text) {
        anzahl += Zeichensatz::Grossbuchstabe(c) != 0;
    }
    if (anzahl == 0) {
        return;
    }
    // The letters are gathered here and appended in one go, which spares a repaint and an
    // announcement for each of them.
    QString eingabe;
    QString ausgabe;
    eingabe.reserve(anzahl);
    ausgabe.reserve(anzahl);
    std::unique_ptr<QProgressDialog> fortschritt;
    // Up to 65536 characters form a single piece, with no point in between at which a dialog could
    // be updated.
    if (text.size() > Stueck) {
        // Shown only once the keying looks like taking longer than half a second.
        fortschritt = std::make_unique<QProgressDialog>(this);
        fortschritt->setLabelText(QStringLiteral("Die Nachricht wird getastet …"));
        fortschritt->setRange(0, Promille);
        fortschritt->setWindowTitle(QApplication::applicationName());
        // A modal dialog handles events inside setValue, which is how a cancel gets through; while
        // it is open it also blocks this window, so no other letters are keyed in between.
        fortschritt->setWindowModality(Qt::WindowModal);
        fortschritt->setMinimumDuration(500);
    }
    dizuvo::Tastung letzte{};
    // The letters keyed until a cancel or an error are shown as if keyed one by one: a
    // letter is in Eingabe before its keying, its output only after it.
    const auto anzeigen = [&] {
        if (eingabe.isEmpty()) {
            return;
        }
        // A cancelled keying keeps no room for the letters it left out.
        if (eingabe.size() < anzahl) {
            eingabe.squeeze();
            ausgabe.squeeze();
        }
        Eingabe->Anhaengen(eingabe);
        Ausgabe->Anhaengen(ausgabe);
        // Empty only if the very first letter threw: Eingabe then gains that letter, but there is
        // no result to show.
        if (!ausgabe.isEmpty()) {
            Zeigen(letzte);
            Ansager->Sagen(ausgabe.size() == 1
                               ? QStringLiteral("1 Buchstabe getastet, ") + Tastungsansage(letzte)
                               : QStringLiteral("%1 Buchstaben getastet, ").arg(ausgabe.size()) +
                                     Tastungsansage(letzte));
        }
    };
    try {
        for (qsizetype anfang = 0; anfang < text.size(); anfang += Stueck) {
            if (fortschritt) {
                // Multiplied before dividing, or the integer quotient would be 0 throughout: at
                // 65536 of 200000 characters it gives 327. The value stays below 1000 here, so the
                // dialog does not reset itself as finished.
                fortschritt->setValue(int(anfang * Promille / text.size()));
                // Only leaves the loop: the pieces already keyed are still shown below.
                if (fortschritt->wasCanceled()) {
                    break;
                }
            }
            const qsizetype ende = qMin(anfang + Stueck, text.size());
            for (qsizetype i = anfang; i < ende; ++i) {
                const char buchstabe = Zeichensatz::Grossbuchstabe(text.at(i));
                if (buchstabe != 0) {
                    eingabe += QLatin1Char(buchstabe);
                    letzte = dizuvo::Codieren(Maschine, buchstabe);
                    ausgabe += QLatin1Char(letzte.Ausgabe);
                }
            }
        }
    } catch (...) {
        // The letters before the error have been through the machine, so they are shown before the
        // same exception goes on to the caller.
        anzeigen();
        throw;
    }
    anzeigen();
}

void TEM::FuenfergruppenKopieren(const Textzeile* feld) {
    // An empty line leaves the clipboard's present contents alone.
    if (!feld->text().isEmpty()) {
        QGuiApplication::clipboard()->setText(Fuenfergruppen(feld->text()));
    }
}

// Text dropped on the window in running mode is keyed like pasted text; the settings fields
// take their own drops only in setting mode.
bool TEM::Ablegen(QDropEvent* event) {
    // The result tells the caller whether the event has been answered: false passes it on to the
    // usual handling, true ends it here, even if the drop was refused.
    if (!KeyPreview() || !event->mimeData()->hasText()) {
        return false;
    }
    // Keying leaves the text where it came from: the drop is a copy, and a source that only
    // lets its text be moved is refused.
    if (!(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Entering and moving only announce that a drop would be taken; the text is keyed at the drop
    // itself.
    if (event->type() == QEvent::Drop) {
        // Keyed once the drop is answered: the source is not kept waiting, and neither the
        // progress of a long message nor an error report opens inside the drag's event loop.
        QMetaObject::invokeMethod(
            this,
            [this, text = event->mimeData()->text()] {
                // The text was copied into the lambda because the event no longer exists when this
                // runs. NachrichtTasten tests KeyPreview again, so a machine stopped in the
                // meantime keys nothing.
                Anwendung::Behandeln([&] { NachrichtTasten(text); });
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool TEM::eventFilter(QObject* watched, QEvent* event) {
    // The display keeps Tab for itself; Ctrl+Tab and Ctrl+Shift+Tab still lead out of it.
    if (watched == RotorAnzeige && event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        // Qt usually reports Shift+Tab as Key_Backtab, so both codes count.
        const bool tab = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
        if (tab && (taste->modifiers() & Qt::ControlModifier)) {
            // True moves the focus forward: Ctrl+Tab gives true, while Backtab, or Tab with Shift
            // held, gives false and moves back.
            focusNextPrevChild(taste->key() == Qt::Key_Tab &&
                               !(taste->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // The enter and move events derive from QDropEvent, so one cast serves all three. The
        // filter sees them before the watched widget does, which keeps a settings field from
        // taking text meant for the running machine.
        if (Ablegen(static_cast<QDropEvent*>(event))) {
            return true;
        }
        break;
    default:
        break;
    }
    return Formular::eventFilter(watched, event);
}

// This and the next two handlers do for drags that reach the window itself what eventFilter does
// for the watched widgets.
void TEM::dragEnterEvent(QDragEnterEvent* event) {
    if (!Ablegen(event)) {
        Formular::dragEnterEvent(event);
    }
}

void TEM::dragMoveEvent(QDragMoveEvent* event) {
    if (!Ablegen(event)) {
        Formular::dragMoveEvent(event);
    }
}

void TEM::dropEvent(QDropEvent* event) {
    if (!Ablegen(event)) {
        Formular::dropEvent(event);
    }
}

void TEM::SchluesselSuchen() {
    if (!Suche) {
        Suche = new Suchdialog(this, [this] { return Einstellungen(); });
        connect(Suche, &Suchdialog::SchluesselGewaehlt, this, &TEM::SchluesselUebernehmen);
        // Narrower than this, the candidates' table and the plaintext are hard to read.
        Daneben(Suche, this, 620);
    }
    Suche->show();
    Suche->raise();
    Suche->activateWindow();
}

// While the machine runs, Grund holds the current window letters, so the result then carries these
// and not the starting position. The plug pairs come as the field has them.
dizuvo::Angaben TEM::Einstellungen() const {
    return {Zeichensatz::NachCp1252(Walzenlage->text()), Zeichensatz::NachCp1252(Ringe->text()),
            Zeichensatz::NachCp1252(Stecker->text()), Zeichensatz::NachCp1252(Grund->text()),
            ReflektorWahl->ItemIndex() == 0 ? "B" : "C"};
}

// Fills the fields but does not start the machine. The key filters see only typed characters, so
// these values are first checked when StartClick passes them to Einrichten.
void TEM::SchluesselUebernehmen(const dizuvo::Angaben& angaben) {
    if (Ende->isEnabled()) {
        // Stopping comes first: it unlocks the fields and ends the keying that would overwrite
        // Grund.
        Ende->click();
    }
    const auto text = [](const std::string& s) {
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    };
    Walzenlage->setText(text(angaben.Walzenlage));
    Ringe->setText(text(angaben.Ringe));
    // The field holds the plug pairs as consecutive letters.
    Stecker->setText(text(angaben.Stecker).remove(QLatin1Char(' ')));
    Grund->setText(text(angaben.Grund));
    // Any value other than C selects reflector B.
    ReflektorWahl->setItemIndex(angaben.Reflektor == "C" ? 1 : 0);
}

// Shows the wiring without a trace line, since no letter has been keyed when StartClick calls
// this.
void TEM::Anzeige() {
    RotorAnzeige->setPlainText(Verdrahtung);
}
