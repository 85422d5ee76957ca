#include <QApplication>
#include <gtest/gtest.h>

#include "anwendung.h"
#include "ohne_bildschirm.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    OhneBildschirm();
    QApplication app(argc, argv);
    // The window is tested as the program shows it, German toolkit texts included.
    Anwendung::QtTexteDeutsch();
    QApplication::setApplicationName(QStringLiteral("Dizuvo"));
    return RUN_ALL_TESTS();
}
