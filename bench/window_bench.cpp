// Keying through the real window against a floor window of plain Qt widgets that shows the
// same texts with nothing more than showing them needs, both measured in the same run; and
// whole messages pasted into the window.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

#include "boden.h"
#include "tem.h"

namespace {

using Uhr = std::chrono::steady_clock;

bool Zeigen(QWidget& fenster) {
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    return QTest::qWaitForWindowExposed(&fenster);
}

// The window running, with `vorrat` letters already in both fields and a letter key focused.
QWidget* Bereit(TEM& fenster, qsizetype vorrat) {
    QTest::mouseClick(fenster.findChild<QWidget*>(QStringLiteral("Start")), Qt::LeftButton);
    const QString text(vorrat, QLatin1Char('A'));
    for (const char* feld : {"Eingabe", "Ausgabe"}) {
        fenster.findChild<QWidget*>(QLatin1String(feld))->setProperty("text", text);
    }
    QWidget* taste = fenster.findChild<QWidget*>(QStringLiteral("Button1"));
    taste->setFocus();
    QApplication::processEvents();
    return taste;
}

// One letter typed and everything it changed painted.
double Tasten(QWidget* ziel, char buchstabe) {
    const auto anfang = Uhr::now();
    QTest::keyClick(ziel, buchstabe);
    QApplication::processEvents();
    return std::chrono::duration<double>(Uhr::now() - anfang).count();
}

// Each iteration keys one letter on each of `ziele`, in an order that turns from letter to
// letter; the iteration's time is that of the first. Gives the total time of each.
template <std::size_t N>
std::array<double, N> Abwechselnd(benchmark::State& state, const std::array<QWidget*, N>& ziele) {
    std::array<double, N> zeiten{};
    std::size_t i = 0;
    for (auto _ : state) {
        const char buchstabe = static_cast<char>('a' + i % 26);
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t wer = (i + k) % N;
            const double dauer = Tasten(ziele[wer], buchstabe);
            zeiten[wer] += dauer;
            if (wer == 0) {
                state.SetIterationTime(dauer);
            }
        }
        ++i;
    }
    return zeiten;
}

// A letter keyed through the window, the times of the two floors' letters alongside, in an
// order that changes from letter to letter. "Verhaeltnis" is the window's time over the
// floor's, "VerhaeltnisEnde" over that of the floor that shows only the texts' ends.
void BM_TasteGegenBoden(benchmark::State& state) {
    TEM fenster;
    Boden boden;
    Boden ende(true);
    if (!Zeigen(boden) || !Zeigen(ende) || !Zeigen(fenster)) {
        state.SkipWithError("window not shown");
        return;
    }
    QWidget* taste = Bereit(fenster, state.range(0));
    for (Boden* b : {&boden, &ende}) {
        b->setText(QString(state.range(0), QLatin1Char('A')));
        b->Taste()->setFocus();
    }
    QApplication::processEvents();

    const auto zeiten = Abwechselnd<3>(state, {taste, boden.Taste(), ende.Taste()});
    state.counters["Boden_us"] =
        benchmark::Counter(zeiten[1] * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["BodenEnde_us"] =
        benchmark::Counter(zeiten[2] * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["Verhaeltnis"] = zeiten[0] / zeiten[1];
    state.counters["VerhaeltnisEnde"] = zeiten[0] / zeiten[2];
}
BENCHMARK(BM_TasteGegenBoden)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A message of state.range(0) letters pasted with Ctrl+V into the running window, all texts
// updated and painted; the floor shows the same letters in one update, in the same run.
void BM_EinfuegenImFenster(benchmark::State& state) {
    TEM fenster;
    Boden boden;
    if (!Zeigen(boden) || !Zeigen(fenster)) {
        state.SkipWithError("window not shown");
        return;
    }
    QApplication::clipboard()->setText(QString(state.range(0), QLatin1Char('q')));
    QWidget* start = fenster.findChild<QWidget*>(QStringLiteral("Start"));
    QWidget* ende = fenster.findChild<QWidget*>(QStringLiteral("Ende"));
    QWidget* taste = Bereit(fenster, 0);
    double fensterZeit = 0;
    double bodenZeit = 0;
    for (auto _ : state) {
        QTest::mouseClick(ende, Qt::LeftButton);
        QTest::mouseClick(start, Qt::LeftButton);
        taste->setFocus();
        boden.setText(QString());
        QApplication::processEvents();

        auto anfang = Uhr::now();
        QTest::keyClick(taste, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const double t = std::chrono::duration<double>(Uhr::now() - anfang).count();
        anfang = Uhr::now();
        QTest::keyClick(boden.Taste(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        bodenZeit += std::chrono::duration<double>(Uhr::now() - anfang).count();
        fensterZeit += t;
        state.SetIterationTime(t);
    }
    state.counters["Boden_ms"] =
        benchmark::Counter(bodenZeit * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["Verhaeltnis"] = fensterZeit / bodenZeit;
}
BENCHMARK(BM_EinfuegenImFenster)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A letter keyed in a window with the picture "Signalweg" open, against one in a window
// without it, alternating, in the same run. "Verhaeltnis" is the time with over without.
void BM_TasteMitSignalweg(benchmark::State& state) {
    TEM mit;
    TEM ohne;
    if (!Zeigen(ohne) || !Zeigen(mit)) {
        state.SkipWithError("window not shown");
        return;
    }
    QWidget* tasteOhne = Bereit(ohne, state.range(0));
    QWidget* tasteMit = Bereit(mit, state.range(0));
    QTest::keyClick(tasteMit, Qt::Key_F2);
    QWidget* weg = mit.findChild<QWidget*>(QStringLiteral("Signalweg"));
    if (!weg || !QTest::qWaitForWindowExposed(weg)) {
        state.SkipWithError("picture not shown");
        return;
    }
    QApplication::processEvents();
    const auto zeiten = Abwechselnd<2>(state, {tasteMit, tasteOhne});
    state.counters["Ohne_us"] =
        benchmark::Counter(zeiten[1] * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["Verhaeltnis"] = zeiten[0] / zeiten[1];
}
BENCHMARK(BM_TasteMitSignalweg)
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A message of 1,000,000 letters pasted with the picture open: it is drawn once, for the
// last letter.
void BM_EinfuegenMitSignalweg(benchmark::State& state) {
    TEM fenster;
    if (!Zeigen(fenster)) {
        state.SkipWithError("window not shown");
        return;
    }
    QApplication::clipboard()->setText(QString(state.range(0), QLatin1Char('q')));
    QWidget* start = fenster.findChild<QWidget*>(QStringLiteral("Start"));
    QWidget* ende = fenster.findChild<QWidget*>(QStringLiteral("Ende"));
    QWidget* taste = Bereit(fenster, 0);
    QTest::keyClick(taste, Qt::Key_F2);
    QWidget* weg = fenster.findChild<QWidget*>(QStringLiteral("Signalweg"));
    if (!weg || !QTest::qWaitForWindowExposed(weg)) {
        state.SkipWithError("picture not shown");
        return;
    }
    // Ctrl+V is the main window's shortcut: it must be the active one.
    QApplication::setActiveWindow(&fenster);
    for (auto _ : state) {
        QTest::mouseClick(ende, Qt::LeftButton);
        QTest::mouseClick(start, Qt::LeftButton);
        taste->setFocus();
        QApplication::processEvents();
        const auto anfang = Uhr::now();
        QTest::keyClick(taste, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - anfang).count());
    }
}
BENCHMARK(BM_EinfuegenMitSignalweg)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
