#include "anwendung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <exception>

namespace {

void ZeigeFehler(QWidget* parent, const QString& titel, const QString& text) {
    QMessageBox box(QMessageBox::Critical, titel, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

} // namespace

void Anwendung::Behandeln(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        FehlerMelden(QString::fromUtf8(e.what()));
    }
}

void Anwendung::FehlerMelden(const QString& text) {
    QString meldung = text;
    if (!meldung.isEmpty() && meldung.back() > QLatin1Char('.')) {
        meldung += QLatin1Char('.');
    }
    ZeigeFehler(QApplication::activeWindow(), QApplication::applicationName(), meldung);
}

void Anwendung::Fehlermeldung(QWidget* parent, const QString& text) {
    ZeigeFehler(parent, QStringLiteral("Fehler"), text);
}

bool Anwendung::QtTexteDeutsch() {
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* katalog = new QTranslator(QCoreApplication::instance());
    // windeployqt ships the toolkit's texts merged into "qt_de" only.
    if (!katalog->load(QStringLiteral("qtbase_de"), ordner) &&
        !katalog->load(QStringLiteral("qt_de"), ordner)) {
        delete katalog;
        return false;
    }
    return QCoreApplication::installTranslator(katalog);
}
