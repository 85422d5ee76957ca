#include <QApplication>
#include <QIcon>

#include "anwendung.h"
#include "tem.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments: only its name reaches the toolkit, so no toolkit
    // option (-reverse, -platform, -style, ...) changes it. The toolkit's environment
    // variables still apply.
    int nurName = argc > 0 ? 1 : 0;
    if (!Anwendung::AnzeigeErwarten()) {
        return 1;
    }
    QApplication app(nurName, argv);
    Anwendung::AnzeigeGeoeffnet();
    Anwendung::QtTexteDeutsch();
    QApplication::setApplicationName(QStringLiteral("Dizuvo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dizuvo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dizuvo.ico")));

    TEM em;
    EM = &em;
    em.show();
    return app.exec();
}
