#pragma once

#include <QStandardPaths>
#include <QtGlobal>

// Test discovery runs the test programs at build time, where there may be no screen, so
// they run offscreen unless a platform is chosen. Offscreen on Windows, Qt reads fonts from
// a folder of its own; the system's fonts are the ones the program has on a screen.
inline void OhneBildschirm() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR",
                QStandardPaths::writableLocation(QStandardPaths::FontsLocation).toLocal8Bit());
    }
#endif
}
