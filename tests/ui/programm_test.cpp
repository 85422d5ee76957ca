// The program as started from a shell: it takes no arguments.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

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

} // namespace
