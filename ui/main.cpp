#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "tem.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dizuvo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dizuvo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dizuvo.ico")));

    TEM em;
    EM = &em;
    em.move(em.screen()->availableGeometry().center() - em.rect().center());
    em.show();
    return app.exec();
}
