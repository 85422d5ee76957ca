// The key search through the window's dialog, as a user runs it: the day's key known, only
// the start position searched, from the click on "Suchen" to the results in the table,
// against the same search called directly in the same run (aim: under 1 s, about the
// library's own time); and the time from "Abbrechen" to the stopped search (aim: under
// 0.2 s).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

#include "angaben.h"
#include "pruefung.h"
#include "suche.h"
#include "tastung.h"
#include "tem.h"
#include "zustand.h"

namespace {

using Uhr = std::chrono::steady_clock;

// German running text of our own, repeated to the length wanted.
QString Klartext(int laenge) {
    const QString satz = QStringLiteral(
        "AMFRUEHENMORGENVERLIESSDASSCHIFFDENHAFENUNDNAHMKURSAUFDIEOFFENESEEDERWINDKAMAUSWESTEN"
        "DIEWELLENGINGENHOCHUNDDERKAPITAENLIESSDIESEGELREFFENGEGENMITTAGSICHTETEDIEWACHE");
    QString text;
    while (text.size() < laenge) {
        text += satz;
    }
    return text.left(laenge);
}

const dizuvo::Angaben Tag{"245", "BUL", "AVBSCGDLFUHZINKMOWRX", "QRT", "B"};

QString Verschluesseln(const QString& klartext) {
    dizuvo::Zustand z;
    dizuvo::Aufbauen(z, Tag);
    QString geheim;
    for (const QChar c : klartext) {
        geheim += QLatin1Char(dizuvo::Codieren(z, c.toLatin1()).Ausgabe);
    }
    return geheim;
}

QWidget* Dialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Suchdialog") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

template <class T = QWidget> T* Im(const char* name) {
    return Dialog()->findChild<T*>(QLatin1String(name));
}

// The window with the day's key but not its start position in the fields, and the dialog
// open with the ciphertext from the clipboard.
bool Oeffnen(TEM& fenster, const QString& geheim, bool tagesschluessel) {
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    if (!QTest::qWaitForWindowExposed(&fenster)) {
        return false;
    }
    const auto setzen = [&](const char* name, const char* text) {
        fenster.findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(text));
    };
    setzen("Walzenlage", "245");
    setzen("Ringe", "BUL");
    setzen("Stecker", "AVBSCGDLFUHZINKMOWRX");
    QApplication::clipboard()->setText(geheim);
    QTest::keyClick(&fenster, Qt::Key_F, Qt::ControlModifier);
    if (!Dialog()) {
        return false;
    }
    if (tagesschluessel) {
        for (const char* name :
             {"WalzenlageBekannt", "RingeBekannt", "SteckerBekannt", "ReflektorBekannt"}) {
            // On the box itself: a click beside a short text misses.
            QCheckBox* box = Im<QCheckBox>(name);
            QTest::mouseClick(box, Qt::LeftButton, {},
                              QPoint(box->height() / 2, box->height() / 2));
        }
    }
    return true;
}

bool WartenBisFertig() {
    return QTest::qWaitFor([] { return Im<QPushButton>("Suchen")->isEnabled(); }, 600000);
}

void BM_TagesschluesselImDialog(benchmark::State& state) {
    const QString geheim = Verschluesseln(Klartext(int(state.range(0))));
    TEM fenster;
    if (!Oeffnen(fenster, geheim, true)) {
        state.SkipWithError("dialog not open");
        return;
    }
    dizuvo::analyse::Auftrag auftrag;
    for (const QChar c : geheim) {
        auftrag.Geheimtext.push_back(std::uint8_t(dizuvo::Buchstabenindex(c.toLatin1())));
    }
    dizuvo::Zustand z;
    dizuvo::Aufbauen(z, Tag);
    const dizuvo::analyse::Schluessel tag = dizuvo::analyse::SchluesselVon(z);
    auftrag.Walzenlage = tag.Walzenlage;
    auftrag.Ringe = tag.Ringe;
    auftrag.Stecker = tag.Stecker;
    auftrag.SteckerPaare = 13;
    auftrag.Reflektoren = {0};
    auftrag.Threads = std::max(1u, std::thread::hardware_concurrency());
    auftrag.Kandidaten = 5;

    double dialog = 0;
    double bibliothek = 0;
    for (auto _ : state) {
        auto anfang = Uhr::now();
        QTest::mouseClick(Im<QPushButton>("Suchen"), Qt::LeftButton);
        if (!WartenBisFertig()) {
            state.SkipWithError("search did not end");
            return;
        }
        const double d = std::chrono::duration<double>(Uhr::now() - anfang).count();
        anfang = Uhr::now();
        dizuvo::analyse::Abbruch abbruch;
        benchmark::DoNotOptimize(dizuvo::analyse::Suchen(auftrag, abbruch));
        const double b = std::chrono::duration<double>(Uhr::now() - anfang).count();
        state.SetIterationTime(d);
        dialog += d;
        bibliothek += b;
    }
    state.counters["Bibliothek_s"] = bibliothek / double(state.iterations());
    state.counters["Verhaeltnis"] = dialog / bibliothek;
}
BENCHMARK(BM_TagesschluesselImDialog)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// From the click on "Abbrechen" to the search stopped and its results shown, in a search from
// the ciphertext alone that has run for a while.
void BM_AbbrechenBisGestoppt(benchmark::State& state) {
    TEM fenster;
    if (!Oeffnen(fenster, Verschluesseln(Klartext(400)), false)) {
        state.SkipWithError("dialog not open");
        return;
    }
    for (auto _ : state) {
        QTest::mouseClick(Im<QPushButton>("Suchen"), Qt::LeftButton);
        QTest::qWait(int(state.range(0)));
        if (!Im<QPushButton>("Abbrechen")->isEnabled()) {
            state.SkipWithError("the search was over before the cancel");
            return;
        }
        const auto anfang = Uhr::now();
        QTest::mouseClick(Im<QPushButton>("Abbrechen"), Qt::LeftButton);
        if (!WartenBisFertig()) {
            state.SkipWithError("search did not stop");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - anfang).count());
    }
}
// Cancelled in the first stage, and in the second.
BENCHMARK(BM_AbbrechenBisGestoppt)
    ->Arg(300)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
