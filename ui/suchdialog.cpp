#include "suchdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <thread>
#include <utility>

#include "angaben.h"
#include "auftragsfehler.h"
#include "bekannt.h"
#include "einrichtung.h"
#include "pruefung.h"
#include "suchlauf.h"
#include "tag.h"
#include "urteil.h"
#include "zeichensatz.h"
#include "zustand.h"

namespace {

using dizuvo::analyse::Auftragsfehler;
using dizuvo::analyse::Kandidat;
using dizuvo::analyse::Tageskandidat;

// The share done is shown in thousandths.
constexpr int Promille = 1000;
// How many candidates the table lists, and how much of each plaintext.
constexpr std::size_t Kandidaten = 5;
constexpr qsizetype Klartextanfang = 40;

// Characters for which Grossbuchstabe yields the null character are dropped, so the result can be
// shorter than the text. An empty result means that the text held no letter, which the callers
// test for. The reserve is an upper bound, as each character adds at most one index.
std::vector<std::uint8_t> Buchstaben(const QString& text) {
    std::vector<std::uint8_t> indexe;
    indexe.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        if (const char gross = Zeichensatz::Grossbuchstabe(c)) {
            indexe.push_back(std::uint8_t(dizuvo::Buchstabenindex(gross)));
        }
    }
    return indexe;
}

// The messages of the field, one a paragraph; paragraphs stand apart by one or more empty
// lines. A paragraph without letters is no message, as every sign but a letter is skipped.
std::vector<std::vector<std::uint8_t>> SpruecheVon(const QString& text) {
    std::vector<std::vector<std::uint8_t>> sprueche(1);
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        if (zeile.trimmed().isEmpty()) {
            if (!sprueche.back().empty()) {
                sprueche.emplace_back();
            }
            continue;
        }
        const std::vector<std::uint8_t> buchstaben = Buchstaben(zeile);
        sprueche.back().insert(sprueche.back().end(), buchstaben.begin(), buchstaben.end());
    }
    if (sprueche.back().empty()) {
        sprueche.pop_back();
    }
    return sprueche;
}

// fromStdString reads the bytes as UTF-8, so the strings passed in must be in that encoding.
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// A setting as the window's field holds it, from the bytes the window hands out.
QString Fenstertext(const std::string& s) {
    QString text;
    for (const char c : s) {
        text += Zeichensatz::AusCp1252(c);
    }
    return text;
}

QString Anfang(const std::vector<std::uint8_t>& indexe) {
    QString text;
    for (const std::uint8_t i : indexe) {
        if (text.size() == Klartextanfang) {
            text += QStringLiteral(" …");
            break;
        }
        text += QLatin1Char(dizuvo::Alphabet[i]);
    }
    return text;
}

// The whole plaintext in groups of five letters, ten groups to a line.
QString Fuenfergruppen(const std::vector<std::uint8_t>& indexe) {
    QString text;
    for (std::size_t i = 0; i < indexe.size(); ++i) {
        if (i > 0) {
            if (i % 50 == 0) {
                text += QLatin1Char('\n');
            } else if (i % 5 == 0) {
                text += QLatin1Char(' ');
            }
        }
        text += QLatin1Char(dizuvo::Alphabet[indexe[i]]);
    }
    return text;
}

// The settings of a found key, written as the window's fields take them.
dizuvo::Angaben AngabenVon(const dizuvo::analyse::Schluessel& s) {
    return dizuvo::Ablesen(dizuvo::analyse::Maschine(s));
}

// A single message's candidate shown as a day of that one message.
Tageskandidat AlsTag(const Kandidat& k) {
    return {k.Schluessel, {k.Schluessel.Grund}, k.Bewertung, {k.Klartext}};
}

// Where other rings and start positions give the same plaintexts as `k`, which they are, with
// message `spruch`'s settings as the example: the left rotor's ring and start turned on
// together never change a text, the others' only where no notch they pass falls within it.
// A ring is the whole day's, so turning it turns every message's start along and must leave
// every text as it is; a start alone is its message's own. Empty where none do.
QString Gleichwertige(const Tageskandidat& k, std::size_t spruch, bool ringeGegeben) {
    const bool tag = k.Klartexte.size() > 1;
    std::vector<std::size_t> betroffen;
    for (std::size_t i = 0; i < k.Klartexte.size(); ++i) {
        if (!ringeGegeben || i == spruch) {
            betroffen.push_back(i);
        }
    }
    std::vector<std::vector<std::uint8_t>> geheim(k.Klartexte.size());
    for (const std::size_t i : betroffen) {
        geheim[i] =
            dizuvo::analyse::Entschluesseln(dizuvo::analyse::SchluesselVon(k, i), k.Klartexte[i]);
    }
    const QString wie = !tag ? (ringeGegeben ? QStringLiteral("in der Grundstellung")
                                             : QStringLiteral("mit Ring und Grundstellung"))
                        : ringeGegeben
                            ? QStringLiteral("in der Grundstellung von Spruch %1").arg(spruch + 1)
                            : QStringLiteral("mit Ring und den Grundstellungen aller Sprüche");
    QStringList gleich;
    for (int slot = 0; slot < 3; ++slot) {
        int anzahl = 0;
        QString beispiel;
        for (int d = 1; d < 26; ++d) {
            Tageskandidat anders = k;
            if (!ringeGegeben) {
                auto& ring = anders.Schluessel.Ringe[std::size_t(slot)];
                ring = (ring + d) % 26;
            }
            for (const std::size_t i : betroffen) {
                auto& grund = anders.Grund[i][std::size_t(slot)];
                grund = (grund + d) % 26;
            }
            // As a day's key holds it: the first message's start.
            anders.Schluessel.Grund = anders.Grund.front();
            const bool derselbe = std::all_of(betroffen.begin(), betroffen.end(), [&](auto i) {
                return dizuvo::analyse::Entschluesseln(dizuvo::analyse::SchluesselVon(anders, i),
                                                       geheim[i]) == k.Klartexte[i];
            });
            if (derselbe && anzahl++ == 0) {
                const dizuvo::Angaben a =
                    AngabenVon(dizuvo::analyse::SchluesselVon(anders, spruch));
                beispiel = ringeGegeben ? QStringLiteral("Grundstellung %1").arg(Text(a.Grund))
                           : tag        ? QStringLiteral("Ringe %1, Grundstellung von Spruch %2 %3")
                                       .arg(Text(a.Ringe))
                                       .arg(spruch + 1)
                                       .arg(Text(a.Grund))
                                 : QStringLiteral("Ringe %1, Grundstellung %2")
                                       .arg(Text(a.Ringe), Text(a.Grund));
            }
        }
        if (anzahl > 0) {
            gleich << QStringLiteral("Walze %1 %2 um %3 von 25 Stellen weiter (etwa %4)")
                          .arg(slot + 1)
                          .arg(wie)
                          .arg(anzahl)
                          .arg(beispiel);
        }
    }
    if (gleich.isEmpty()) {
        return {};
    }
    if (betroffen.size() > 1) {
        return QStringLiteral("Dieselben Klartexte ergeben auch andere Einstellungen: %1. "
                              "Welche davon die Funksprüche nutzten, lässt sich aus den Texten "
                              "nicht sagen; innerhalb dieser Sprüche wirken diese Stellungen "
                              "gleich.")
            .arg(gleich.join(QStringLiteral("; ")));
    }
    return QStringLiteral("Denselben Klartext ergeben auch andere Einstellungen: %1. Welche "
                          "davon der Funkspruch nutzte, lässt sich aus dem Text nicht sagen; "
                          "innerhalb dieser Nachricht wirken diese Stellungen gleich.")
        .arg(gleich.join(QStringLiteral("; ")));
}

// The window's rings as the letters its Start keys them as: Start keeps a ring that is no
// letter, which keys as Z, where the reader of written settings refuses it. Rings that Start
// refuses stay as they are, for that reader to name.
std::string GetasteteRinge(const std::string& ringe) {
    const dizuvo::Angaben sonst;
    dizuvo::Zustand z;
    if (dizuvo::Einrichten(z, {sonst.Walzenlage, ringe, sonst.Stecker, sonst.Grund, 0}) !=
        dizuvo::Einrichtung::Erfolg) {
        return ringe;
    }
    return {dizuvo::Buchstabe(dizuvo::GetasteterRing(z.Ring1)),
            dizuvo::Buchstabe(dizuvo::GetasteterRing(z.Ring2)),
            dizuvo::Buchstabe(dizuvo::GetasteterRing(z.Ring3))};
}

QString Urteilstext(dizuvo::analyse::Urteil u) {
    switch (u) {
    case dizuvo::analyse::Urteil::Deutsch:
        return QStringLiteral("ja");
    case dizuvo::analyse::Urteil::Unsicher:
        return QStringLiteral("unsicher");
    case dizuvo::analyse::Urteil::Unlesbar:
        break;
    }
    return QStringLiteral("nein");
}

} // namespace

Suchdialog::Suchdialog(QWidget* parent, std::function<dizuvo::Angaben()> einstellungen)
    : QDialog(parent), Einstellungen(std::move(einstellungen)) {
    setObjectName(QStringLiteral("Suchdialog"));
    setWindowTitle(QStringLiteral("Dizuvo – Schlüssel suchen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Geheimtext = new QPlainTextEdit(this);
    Geheimtext->setObjectName(QStringLiteral("Geheimtext"));
    Geheimtext->setPlaceholderText(
        QStringLiteral("Den Geheimtext hier einfügen …\n\nMehrere Sprüche eines Tages: jeder ein "
                       "Absatz, durch Leerzeilen getrennt."));
    Geheimtext->setTabChangesFocus(true);
    Geheimtext->setFixedHeight(Geheimtext->fontMetrics().lineSpacing() * 5 + 12);
    Anzahl = new QLabel(this);
    Anzahl->setObjectName(QStringLiteral("Anzahl"));
    Tageshinweis = new QLabel(
        QStringLiteral("Mehrere Sprüche: gesucht wird ein Schlüssel des Tages mit einer "
                       "Grundstellung je Spruch. Die Krippe gilt für Spruch 1, der Haken bei der "
                       "Grundstellung nur für einen Spruch allein."),
        this);
    Tageshinweis->setObjectName(QStringLiteral("Tageshinweis"));
    Tageshinweis->setWordWrap(true);
    Tageshinweis->hide();

    auto* bekannt = new QGroupBox(QStringLiteral("Bekannt, wie im Fenster eingestellt"), this);
    const auto haken = [bekannt](const char* name) {
        auto* box = new QCheckBox(bekannt);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    WalzenlageBekannt = haken("WalzenlageBekannt");
    RingeBekannt = haken("RingeBekannt");
    SteckerBekannt = haken("SteckerBekannt");
    GrundBekannt = haken("GrundBekannt");
    ReflektorBekannt = haken("ReflektorBekannt");
    auto* bekanntGitter = new QGridLayout(bekannt);
    int platz = 0;
    for (QCheckBox* box :
         {WalzenlageBekannt, RingeBekannt, GrundBekannt, ReflektorBekannt, SteckerBekannt}) {
        bekanntGitter->addWidget(box, platz / 2, platz % 2);
        ++platz;
    }

    Krippe = new QLineEdit(this);
    Krippe->setObjectName(QStringLiteral("Krippe"));
    Krippe->setAccessibleName(QStringLiteral("Krippe"));
    Krippe->setPlaceholderText(QStringLiteral("ein bekanntes Stück Klartext"));
    Stelle = new QSpinBox(this);
    Stelle->setObjectName(QStringLiteral("Stelle"));
    Stelle->setAccessibleName(QStringLiteral("Stelle"));
    Stelle->setRange(0, 1000000);
    Stelle->setSpecialValueText(QStringLiteral("jede"));
    auto* krippenZeile = new QHBoxLayout;
    krippenZeile->addWidget(Krippe, 1);
    krippenZeile->addWidget(new QLabel(QStringLiteral("an Stelle"), this));
    krippenZeile->addWidget(Stelle);

    auto* walzenZeile = new QHBoxLayout;
    const QString roemisch[] = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                QStringLiteral("IV"), QStringLiteral("V")};
    for (int i = 0; i < 5; ++i) {
        Walzen[i] = new QCheckBox(roemisch[i], this);
        Walzen[i]->setObjectName(QStringLiteral("Walze%1").arg(i + 1));
        Walzen[i]->setChecked(true);
        walzenZeile->addWidget(Walzen[i]);
    }
    walzenZeile->addStretch();

    KrippenBeschriftung = new QLabel(QStringLiteral("Krippe"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Geheimtext"), Geheimtext);
    form->addRow(QString(), Anzahl);
    form->addRow(bekannt);
    form->addRow(KrippenBeschriftung, krippenZeile);
    form->addRow(QStringLiteral("Erlaubte Walzen"), walzenZeile);

    Suchen = new QPushButton(QStringLiteral("Suchen"), this);
    Suchen->setObjectName(QStringLiteral("Suchen"));
    Suchen->setDefault(true);
    Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    Abbrechen->setEnabled(false);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setRange(0, Promille);
    Fortschritt->setValue(0);
    auto* suchZeile = new QHBoxLayout;
    suchZeile->addWidget(Suchen);
    suchZeile->addWidget(Abbrechen);
    suchZeile->addWidget(Fortschritt, 1);

    Stand = new QLabel(this);
    Stand->setObjectName(QStringLiteral("Stand"));
    Stand->setWordWrap(true);

    Ergebnisse = new QTableWidget(0, 8, this);
    Ergebnisse->setObjectName(QStringLiteral("Ergebnisse"));
    Ergebnisse->setHorizontalHeaderLabels(
        {QStringLiteral("Bewertung"), QStringLiteral("Walzenlage"), QStringLiteral("Ringe"),
         QStringLiteral("Grundstellung"), QStringLiteral("Stecker"), QStringLiteral("Reflektor"),
         QStringLiteral("Deutsch"), QStringLiteral("Klartext")});
    Ergebnisse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ergebnisse->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ergebnisse->setSelectionMode(QAbstractItemView::SingleSelection);
    Ergebnisse->verticalHeader()->hide();
    // Tab goes on to the next control, the choice of message; the arrows move in the table.
    Ergebnisse->setTabKeyNavigation(false);
    Ergebnisse->setWordWrap(false);
    Ergebnisse->horizontalHeader()->setStretchLastSection(true);
    Ergebnisse->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // Of a day, the message whose start position Übernehmen takes with the day's key.
    SpruchWahl = new QComboBox(this);
    SpruchWahl->setObjectName(QStringLiteral("SpruchWahl"));
    SpruchWahl->setAccessibleName(QStringLiteral("Spruch, dessen Grundstellung Übernehmen setzt"));
    SpruchWahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SpruchWahl->hide();
    Uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    Uebernehmen->setObjectName(QStringLiteral("Uebernehmen"));
    Uebernehmen->setToolTip(
        QStringLiteral("Setzt den gewählten Schlüssel in die Einstellungen des Fensters"));
    Uebernehmen->setEnabled(false);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(Uebernehmen, QDialogButtonBox::ActionRole);
    knoepfe->addButton(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));

    Klartext = new QPlainTextEdit(this);
    Klartext->setObjectName(QStringLiteral("Klartext"));
    Klartext->setAccessibleName(QStringLiteral("Klartext des gewählten Schlüssels"));
    Klartext->setReadOnly(true);
    Klartext->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Klartext->setPlaceholderText(QStringLiteral("Der Klartext des gewählten Schlüssels"));
    Hinweis = new QLabel(this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);
    Hinweis->hide();

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(form);
    spalte->addWidget(Tageshinweis);
    spalte->addLayout(suchZeile);
    spalte->addWidget(Stand);
    spalte->addWidget(Ergebnisse, 1);
    spalte->addWidget(Klartext, 1);
    spalte->addWidget(Hinweis);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(SpruchWahl);
    unten->addWidget(knoepfe);
    spalte->addLayout(unten);
    resize(760, 620);

    Lauf = new Suchlauf(this);
    connect(Geheimtext, &QPlainTextEdit::textChanged, this, &Suchdialog::GeheimtextChanged);
    connect(Suchen, &QPushButton::clicked, this, &Suchdialog::SuchenClick);
    connect(Abbrechen, &QPushButton::clicked, this, &Suchdialog::AbbrechenClick);
    connect(Uebernehmen, &QPushButton::clicked, this, &Suchdialog::UebernehmenClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(Ergebnisse, &QTableWidget::itemSelectionChanged, this, &Suchdialog::Gewaehlt);
    connect(SpruchWahl, &QComboBox::currentIndexChanged, this, &Suchdialog::SpruchGewaehlt);
    connect(Lauf, &Suchlauf::Fortgeschritten, this, &Suchdialog::SucheFortgeschritten);
    connect(Lauf, &Suchlauf::Beendet, this, &Suchdialog::SucheBeendet);
    connect(Lauf, &Suchlauf::TagBeendet, this, &Suchdialog::TagBeendet);

    // A message just copied from elsewhere is what the user most likely wants searched.
    const QString ablage = QApplication::clipboard()->text();
    if (!Buchstaben(ablage).empty()) {
        Geheimtext->setPlainText(ablage);
    }
    GeheimtextChanged();
    BekanntesZeigen();
}

// The activation event comes both when the dialog gains the focus and when it loses it;
// isActiveWindow keeps only the gain.
void Suchdialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The window's settings may have changed while the dialog was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        BekanntesZeigen();
    }
}

void Suchdialog::closeEvent(QCloseEvent* event) {
    // This only sets the request to stop and does not wait; the waiting is done when Lauf is
    // destroyed.
    Lauf->Abbrechen();
    QDialog::closeEvent(event);
}

void Suchdialog::BekanntesZeigen() {
    const dizuvo::Angaben jetzt = Einstellungen();
    const auto oderKeine = [](const std::string& s) {
        return s.empty() ? QStringLiteral("keine") : Fenstertext(s);
    };
    WalzenlageBekannt->setText(QStringLiteral("Walzenlage: ") + oderKeine(jetzt.Walzenlage));
    // A ring that is no letter is searched as the machine keys it, and the box says so.
    QString ringe = QStringLiteral("Ringstellung: ") + oderKeine(jetzt.Ringe);
    if (const std::string getastet = GetasteteRinge(jetzt.Ringe); getastet != jetzt.Ringe) {
        ringe += QStringLiteral(", getastet wie ") + Text(getastet);
    }
    RingeBekannt->setText(ringe);
    SteckerBekannt->setText(QStringLiteral("Stecker: ") + oderKeine(jetzt.Stecker));
    GrundBekannt->setText(QStringLiteral("Grundstellung: ") + oderKeine(jetzt.Grund));
    ReflektorBekannt->setText(QStringLiteral("Reflektor: ") + Text(jetzt.Reflektor));
}

void Suchdialog::GeheimtextChanged() {
    const std::vector<std::vector<std::uint8_t>> sprueche = SpruecheVon(Geheimtext->toPlainText());
    const bool tag = sprueche.size() > 1;
    if (!tag) {
        const std::size_t n = sprueche.empty() ? 0 : sprueche.front().size();
        Anzahl->setText(n == 1 ? QStringLiteral("1 Buchstabe")
                               : QStringLiteral("%1 Buchstaben").arg(n));
    } else {
        QStringList laengen;
        for (const auto& spruch : sprueche) {
            laengen << QString::number(spruch.size());
        }
        const QString letzte = laengen.takeLast();
        Anzahl->setText(QStringLiteral("%1 Sprüche: %2 und %3 Buchstaben")
                            .arg(sprueche.size())
                            .arg(laengen.join(QStringLiteral(", ")), letzte));
    }
    // Each message of a day has a start position of its own, which the search finds.
    Tageshinweis->setVisible(tag);
    KrippenBeschriftung->setText(tag ? QStringLiteral("Krippe in Spruch 1")
                                     : QStringLiteral("Krippe"));
    GrundBekannt->setEnabled(!tag);
    GrundBekannt->setToolTip(
        tag ? QStringLiteral("Bei mehreren Sprüchen wird die Grundstellung jedes Spruchs gesucht.")
            : QString());
}

void Suchdialog::Melden(const QString& text) {
    Stand->setText(text);
}

// The two buttons are switched against each other, so no second search can be started from here
// while one is running.
void Suchdialog::Laufend(bool an) {
    Suchen->setEnabled(!an);
    Abbrechen->setEnabled(an);
}

void Suchdialog::SuchenClick() {
    const std::vector<std::vector<std::uint8_t>> sprueche = SpruecheVon(Geheimtext->toPlainText());
    if (sprueche.empty()) {
        Melden(QStringLiteral("Der Geheimtext enthält keine Buchstaben."));
        return;
    }
    const bool tag = sprueche.size() > 1;
    // The first message's search; of several, it holds what they share.
    dizuvo::analyse::Auftrag a;
    a.Geheimtext = sprueche.front();

    // What is ticked is read as the window's Start reads it, a ring that is no letter as the
    // ring it keys as; what is not ticked stays unknown.
    dizuvo::Angaben fenster = Einstellungen();
    fenster.Ringe = GetasteteRinge(fenster.Ringe);
    const dizuvo::analyse::Bekannt bekannt{
        WalzenlageBekannt->isChecked(), RingeBekannt->isChecked(),
        GrundBekannt->isChecked() && !tag, SteckerBekannt->isChecked(),
        ReflektorBekannt->isChecked()};
    if (const auto falsch = dizuvo::analyse::BekanntesEintragen(a, fenster, bekannt)) {
        Melden(Text(std::string(falsch->Meldung)) + QLatin1Char(' ') +
               Text(std::string(falsch->Erlaubt)));
        return;
    }
    a.Walzen.clear();
    for (int i = 0; i < 5; ++i) {
        if (Walzen[i]->isChecked()) {
            a.Walzen.push_back(i + 1);
        }
    }
    a.Krippe = Buchstaben(Krippe->text());
    if (!Krippe->text().isEmpty() && a.Krippe.empty()) {
        Melden(QStringLiteral("Die Krippe enthält keine Buchstaben."));
        return;
    }
    if (Stelle->value() > 0) {
        a.Stelle = std::size_t(Stelle->value() - 1);
    }
    a.Threads = std::max(1u, std::thread::hardware_concurrency());
    a.Kandidaten = Kandidaten;
    if (tag) {
        TagSuchen(a, sprueche);
        return;
    }
    if (const Auftragsfehler fehler = dizuvo::analyse::Pruefen(a);
        fehler != Auftragsfehler::Keiner) {
        Melden(Text(dizuvo::analyse::Meldung(fehler, a)));
        return;
    }

    SicherAb = dizuvo::analyse::SicherDeutschAb(a);
    RingeGegeben = a.Ringe.has_value();
    Tag = false;
    Beginnen();
    Lauf->Starten(a);
}

// The day of `sprueche` with what `a` knows of the first; its crib is the first message's.
void Suchdialog::TagSuchen(const dizuvo::analyse::Auftrag& a,
                           const std::vector<std::vector<std::uint8_t>>& sprueche) {
    std::vector<dizuvo::analyse::Spruch> tag;
    for (const auto& geheim : sprueche) {
        tag.push_back({geheim, {}, std::nullopt});
    }
    tag.front().Krippe = a.Krippe;
    tag.front().Stelle = a.Stelle;
    const dizuvo::analyse::Tagesauftrag t = dizuvo::analyse::TagVon(a, std::move(tag));
    if (const dizuvo::analyse::Tagesfehler fehler = dizuvo::analyse::Pruefen(t);
        fehler.Fehler != Auftragsfehler::Keiner) {
        const QString meldung = Text(
            dizuvo::analyse::Meldung(fehler.Fehler, dizuvo::analyse::AuftragVon(t, fehler.Spruch)));
        // The rotors allowed are the whole day's, no message's fault.
        Melden(fehler.Fehler == Auftragsfehler::KeineWalzenlage
                   ? meldung
                   : QStringLiteral("Spruch %1: %2").arg(fehler.Spruch + 1).arg(meldung));
        return;
    }

    SicherAb = dizuvo::analyse::SicherDeutschAb(t);
    RingeGegeben = t.Ringe.has_value();
    Tag = true;
    Beginnen();
    Lauf->Starten(t);
}

void Suchdialog::Beginnen() {
    Gefunden.clear();
    Ergebnisse->setRowCount(0);
    Ergebnisse->horizontalHeaderItem(3)->setText(Tag ? QStringLiteral("Grundstellungen")
                                                     : QStringLiteral("Grundstellung"));
    Ergebnisse->horizontalHeaderItem(7)->setText(Tag ? QStringLiteral("Klartext von Spruch 1")
                                                     : QStringLiteral("Klartext"));
    SpruchWahl->clear();
    SpruchWahl->setVisible(Tag);
    Fortschritt->setValue(0);
    Fortschritt->setFormat(QStringLiteral("%p %"));
    Laufend(true);
    Melden(QStringLiteral("Die Suche läuft …"));
}

// The search ends a little later. Until SucheBeendet arrives both buttons are disabled, so neither
// a second request nor a new search can come in between.
void Suchdialog::AbbrechenClick() {
    Lauf->Abbrechen();
    Abbrechen->setEnabled(false);
    Melden(QStringLiteral("Die Suche wird abgebrochen …"));
}

// The bar shows the current pass over the rotor orders: the search mostly ends in the first,
// after the first order that reads as German, so a share of all passes would mislead.
void Suchdialog::SucheFortgeschritten(const dizuvo::analyse::Fortschritt& stand) {
    const QLocale deutsch(QLocale::German);
    const double imDurchgang =
        stand.Anteil * double(stand.Durchgaenge) - double(stand.Durchgang - 1);
    Fortschritt->setValue(int(qBound(0.0, imDurchgang, 1.0) * Promille));
    Fortschritt->setFormat(QStringLiteral("Walzenlage %1 von %2")
                               .arg(qMin(stand.Walzenlagen + 1, stand.JeDurchgang))
                               .arg(stand.JeDurchgang));
    QString text = QStringLiteral("Die Suche läuft: %1 von %2 Walzenlagen durchsucht")
                       .arg(stand.Walzenlagen)
                       .arg(stand.JeDurchgang);
    if (stand.Durchgaenge > 1) {
        text += QStringLiteral(" (Durchgang %1 von bis zu %2)")
                    .arg(stand.Durchgang)
                    .arg(stand.Durchgaenge);
    }
    text += QStringLiteral(", %1 Schlüssel je Sekunde")
                .arg(deutsch.toString(qint64(stand.SchluesselJeSekunde)));
    if (stand.Beste) {
        text += QStringLiteral(", beste Bewertung bisher %1")
                    .arg(deutsch.toString(*stand.Beste, 'f', 2));
    }
    if (stand.Rest) {
        const qint64 s = stand.Rest->count();
        text += QStringLiteral(". Alle Walzenlagen dieses Durchgangs in noch etwa %1, geschätzt "
                               "aus der mittleren Dauer der bisherigen; die Suche endet "
                               "früher, sobald eine Walzenlage deutschen Text ergibt")
                    .arg(s < 60 ? QStringLiteral("%1 s").arg(s)
                                : QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60));
    }
    Melden(text + QLatin1Char('.'));
}

void Suchdialog::SucheBeendet(const std::vector<Kandidat>& kandidaten, bool abgebrochen) {
    Gefunden.clear();
    std::transform(kandidaten.begin(), kandidaten.end(), std::back_inserter(Gefunden), AlsTag);
    Zeigen(abgebrochen);
}

void Suchdialog::TagBeendet(const std::vector<Tageskandidat>& kandidaten, bool abgebrochen) {
    Gefunden = kandidaten;
    Zeigen(abgebrochen);
}

void Suchdialog::Zeigen(bool abgebrochen) {
    Laufend(false);
    if (!abgebrochen) {
        Fortschritt->setValue(Promille);
        Fortschritt->setFormat(QStringLiteral("fertig"));
    }
    Ergebnisse->setRowCount(int(Gefunden.size()));
    const QLocale deutsch(QLocale::German);
    for (int zeile = 0; zeile < int(Gefunden.size()); ++zeile) {
        const Tageskandidat& k = Gefunden[std::size_t(zeile)];
        const dizuvo::Angaben a = AngabenVon(k.Schluessel);
        QStringList gruende;
        for (std::size_t spruch = 0; spruch < k.Grund.size(); ++spruch) {
            gruende << Text(AngabenVon(dizuvo::analyse::SchluesselVon(k, spruch)).Grund);
        }
        const QString spalten[] = {deutsch.toString(k.Bewertung, 'f', 2),
                                   Text(a.Walzenlage),
                                   Text(a.Ringe),
                                   gruende.join(QStringLiteral(", ")),
                                   Text(a.Stecker),
                                   Text(a.Reflektor),
                                   Urteilstext(dizuvo::analyse::Beurteilen(k.Bewertung, SicherAb)),
                                   Anfang(k.Klartexte.front())};
        for (int spalte = 0; spalte < 8; ++spalte) {
            Ergebnisse->setItem(zeile, spalte, new QTableWidgetItem(spalten[spalte]));
        }
        // The plaintext's start in full, wherever the column cuts it.
        Ergebnisse->item(zeile, 7)->setToolTip(spalten[7]);
    }
    QString text = abgebrochen ? QStringLiteral("Abgebrochen. ") : QString();
    if (Gefunden.empty()) {
        text += QStringLiteral("Es wurde kein Schlüssel gefunden.");
    } else if (const auto u = dizuvo::analyse::Beurteilen(Gefunden.front().Bewertung, SicherAb);
               u == dizuvo::analyse::Urteil::Deutsch) {
        text += Tag ? QStringLiteral("Die Klartexte des besten Schlüssels lesen sich als deutscher "
                                     "Text.")
                    : QStringLiteral("Der beste Klartext liest sich als deutscher Text.");
        Ergebnisse->selectRow(0);
    } else if (u == dizuvo::analyse::Urteil::Unsicher) {
        text += Tag ? QStringLiteral("Unsicher: Die Klartexte des besten Schlüssels lesen sich wie "
                                     "deutscher Text, doch so gut lesen sich bei diesen "
                                     "Geheimtexten auch falsche Schlüssel; die besten Kandidaten "
                                     "stehen in der Liste.")
                    : QStringLiteral("Unsicher: Der beste Klartext liest sich wie deutscher Text, "
                                     "doch so gut lesen sich bei diesem Geheimtext auch falsche "
                                     "Schlüssel; die besten Kandidaten stehen in der Liste.");
        Ergebnisse->selectRow(0);
    } else {
        text += Tag ? QStringLiteral("Kein gefundener Schlüssel ergibt Klartexte, die sich als "
                                     "deutscher Text lesen; die besten Kandidaten stehen in der "
                                     "Liste.")
                    : QStringLiteral("Kein gefundener Klartext liest sich als deutscher Text; die "
                                     "besten Kandidaten stehen in der Liste.");
        Ergebnisse->selectRow(0);
    }
    Melden(text);
}

// The chosen key's whole plaintext, of a day each message's under its start position, and
// the messages to choose from, the one chosen before kept.
void Suchdialog::Gewaehlt() {
    const int zeile = Ergebnisse->selectedItems().isEmpty() ? -1 : Ergebnisse->currentRow();
    const int vorher = SpruchWahl->currentIndex();
    const QSignalBlocker still(SpruchWahl);
    SpruchWahl->clear();
    if (zeile < 0 || zeile >= int(Gefunden.size())) {
        Klartext->clear();
        SpruchGewaehlt();
        return;
    }
    const Tageskandidat& k = Gefunden[std::size_t(zeile)];
    if (!Tag) {
        Klartext->setPlainText(Fuenfergruppen(k.Klartexte.front()));
        SpruchGewaehlt();
        return;
    }
    QStringList texte;
    for (std::size_t spruch = 0; spruch < k.Klartexte.size(); ++spruch) {
        const QString name =
            QStringLiteral("Spruch %1, Grundstellung %2")
                .arg(spruch + 1)
                .arg(Text(AngabenVon(dizuvo::analyse::SchluesselVon(k, spruch)).Grund));
        SpruchWahl->addItem(name);
        texte << name + QStringLiteral(":\n") + Fuenfergruppen(k.Klartexte[spruch]);
    }
    Klartext->setPlainText(texte.join(QStringLiteral("\n\n")));
    SpruchWahl->setCurrentIndex(vorher >= 0 && vorher < SpruchWahl->count() ? vorher : 0);
    SpruchGewaehlt();
}

// The message chosen, scrolled to in the plaintext, and where other rings and start
// positions give the same text, which they are.
void Suchdialog::SpruchGewaehlt() {
    const int zeile = Ergebnisse->selectedItems().isEmpty() ? -1 : Ergebnisse->currentRow();
    const int spruch = Tag ? SpruchWahl->currentIndex() : 0;
    const bool gewaehlt = zeile >= 0 && zeile < int(Gefunden.size()) && spruch >= 0 &&
                          spruch < int(Gefunden[std::size_t(zeile)].Klartexte.size());
    Uebernehmen->setEnabled(gewaehlt);
    if (!gewaehlt) {
        Hinweis->hide();
        return;
    }
    if (Tag) {
        const QTextBlock kopf =
            Klartext->document()->find(QStringLiteral("Spruch %1,").arg(spruch + 1)).block();
        Klartext->verticalScrollBar()->setValue(kopf.firstLineNumber());
    }
    const QString gleich =
        Gleichwertige(Gefunden[std::size_t(zeile)], std::size_t(spruch), RingeGegeben);
    Hinweis->setVisible(!gleich.isEmpty());
    Hinweis->setText(gleich);
}

void Suchdialog::UebernehmenClick() {
    const int zeile = Ergebnisse->currentRow();
    const int spruch = Tag ? SpruchWahl->currentIndex() : 0;
    if (zeile < 0 || zeile >= int(Gefunden.size()) || spruch < 0 ||
        spruch >= int(Gefunden[std::size_t(zeile)].Klartexte.size())) {
        return;
    }
    emit SchluesselGewaehlt(AngabenVon(
        dizuvo::analyse::SchluesselVon(Gefunden[std::size_t(zeile)], std::size_t(spruch))));
}
