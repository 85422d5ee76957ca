// The program as started from a shell: it takes no arguments.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Programm, ArgumentsDoNotReachTheToolkitButItsEnvironmentDoes) {
    // The environment names a platform that does not exist and the arguments one that does:
    // a program that passed its arguments on would start and run; this one must fail on
    // the platform from the environment.
    QProcess dizuvo;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("keine"));
    dizuvo.setProcessEnvironment(umgebung);
    dizuvo.start(
        QStringLiteral(DIZUVO_PROGRAMM),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse")});
    ASSERT_TRUE(dizuvo.waitForStarted());
    const bool beendet = dizuvo.waitForFinished(30000);
    if (!beendet) {
        dizuvo.kill();
        dizuvo.waitForFinished();
    }
    ASSERT_TRUE(beendet) << "the arguments chose the platform";
    EXPECT_FALSE(dizuvo.exitStatus() == QProcess::NormalExit && dizuvo.exitCode() == 0);
    EXPECT_TRUE(dizuvo.readAllStandardError().contains("\"keine\""));
}

// Over ssh or in a console: a German message that says how a display is named, status 1,
// and no abort, so no core file. Qt's own line on what it could not open stays. Windows
// always has a display and no variable that names one: there only a toolkit platform that
// does not exist fails, and the message ends after its first line.
TEST(Programm, OhneAnzeigeMeldungUndStatusEins) {
    struct Start {
        const char* Fall;
        QString Display;
        QString Plattform;
        const char* Grund;
    };
    const std::vector<Start> faelle = {
#ifndef Q_OS_WIN
        {"keine genannt", {}, {}, ", aber keine ist genannt."},
        {"nicht erreichbar", QStringLiteral(":4711"), {}, " und konnte keine öffnen."},
#endif
        {"Plattform fehlt", {}, QStringLiteral("keine"), " und konnte keine öffnen."},
    };
#ifdef Q_OS_WIN
    const QString hinweis;
#else
    const QString hinweis =
        QStringLiteral("Genannt wird sie in der Umgebungsvariablen DISPLAY (X11, etwa :0) "
                       "oder\nWAYLAND_DISPLAY (Wayland, etwa wayland-0); über ssh gibt ssh "
                       "-X sie weiter.\n");
#endif
    for (const auto& f : faelle) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            umgebung.remove(QString::fromLatin1(name));
        }
        if (!f.Display.isEmpty()) {
            umgebung.insert(QStringLiteral("DISPLAY"), f.Display);
        }
        if (!f.Plattform.isEmpty()) {
            umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), f.Plattform);
        }
        QProcess dizuvo;
        dizuvo.setProcessEnvironment(umgebung);
        // Text mode: Windows ends the program's lines in CR LF.
        dizuvo.start(QStringLiteral(DIZUVO_PROGRAMM), {}, QIODevice::ReadWrite | QIODevice::Text);
        ASSERT_TRUE(dizuvo.waitForStarted()) << f.Fall;
        ASSERT_TRUE(dizuvo.waitForFinished(30000)) << f.Fall;
        EXPECT_EQ(dizuvo.exitStatus(), QProcess::NormalExit) << f.Fall;
        EXPECT_EQ(dizuvo.exitCode(), 1) << f.Fall;
        const QString fehler = QString::fromUtf8(dizuvo.readAllStandardError());
        EXPECT_TRUE(fehler.contains(QStringLiteral("dizuvo: Das Programm braucht eine grafische "
                                                   "Anzeige") +
                                    QString::fromUtf8(f.Grund) + QLatin1Char('\n') + hinweis))
            << f.Fall << ": " << fehler.toStdString();
    }
}

} // namespace
