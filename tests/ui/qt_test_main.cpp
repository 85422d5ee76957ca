#include <QApplication>
#include <gtest/gtest.h>

#include "anwendung.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the program at build time, where there may be no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The window is tested as the program shows it, German toolkit texts included.
    Anwendung::QtTexteDeutsch();
    QApplication::setApplicationName(QStringLiteral("Dizuvo"));
    return RUN_ALL_TESTS();
}
