// Keying one letter through the real window: a key event in, the texts updated and painted.
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include "tem.h"

namespace {

void BM_TasteImFenster(benchmark::State& state) {
    TEM fenster;
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    if (!QTest::qWaitForWindowExposed(&fenster)) {
        state.SkipWithError("window not shown");
        return;
    }
    QTest::mouseClick(fenster.findChild<QWidget*>(QStringLiteral("Start")), Qt::LeftButton);
    const QString vorrat(static_cast<qsizetype>(state.range(0)), QLatin1Char('A'));
    for (const char* feld : {"Eingabe", "Ausgabe"}) {
        fenster.findChild<QWidget*>(QLatin1String(feld))->setProperty("text", vorrat);
    }
    QWidget* ziel = fenster.findChild<QWidget*>(QStringLiteral("Button1"));
    ziel->setFocus();
    QApplication::processEvents();

    int i = 0;
    for (auto _ : state) {
        QTest::keyClick(ziel, static_cast<char>('a' + i++ % 26));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TasteImFenster)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
