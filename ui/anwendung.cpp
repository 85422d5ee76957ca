#include "anwendung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

void ZeigeFehler(QWidget* parent, const QString& titel, const QString& text) {
    QMessageBox box(QMessageBox::Critical, titel, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

QtMessageHandler vorigeBehandlung = nullptr;

#ifdef Q_OS_WIN
// A program of the Windows GUI subsystem starts without a console, and Qt then hands its
// messages to a debugger. Redirected, the error output is kept; started from a console, the
// program writes there, as the console programs beside it do.
bool FehlerausgabeFinden() {
    const HANDLE ausgabe = GetStdHandle(STD_ERROR_HANDLE);
    if (ausgabe != nullptr && ausgabe != INVALID_HANDLE_VALUE) {
        return true;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return false;
    }
    const HANDLE konsole =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    return konsole != INVALID_HANDLE_VALUE && SetStdHandle(STD_ERROR_HANDLE, konsole);
}

bool fehlerausgabe = false;
#endif

// On the error output; a Windows console takes the text as UTF-16, so that its code page
// does not garble the umlauts.
void Melden(const QString& text) {
#ifdef Q_OS_WIN
    const HANDLE ausgabe = GetStdHandle(STD_ERROR_HANDLE);
    DWORD modus = 0;
    if (GetConsoleMode(ausgabe, &modus)) {
        WriteConsoleW(ausgabe, reinterpret_cast<const wchar_t*>(text.utf16()),
                      static_cast<DWORD>(text.size()), nullptr, nullptr);
        return;
    }
#endif
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void OhneAnzeigeMelden(const char* warum) {
    QString text = QStringLiteral("dizuvo: ") + QString::fromUtf8(warum) + QLatin1Char('\n');
#ifndef Q_OS_WIN
    // Windows always has a display; there only a toolkit platform that does not exist fails.
    text += QStringLiteral(
        "Genannt wird sie in der Umgebungsvariablen DISPLAY (X11, etwa :0) oder\n"
        "WAYLAND_DISPLAY (Wayland, etwa wayland-0); über ssh gibt ssh -X sie weiter.\n");
#endif
    Melden(text);
}

// Qt's messages pass as they are, on Windows into the error output where there is one; its
// fatal one at the start, after it has said in its own words what it could not open,
// becomes ours.
void BeimStart(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (art != QtFatalMsg) {
#ifdef Q_OS_WIN
        if (fehlerausgabe) {
            Melden(qFormatLogMessage(art, ort, text) + QLatin1Char('\n'));
            return;
        }
#endif
        vorigeBehandlung(art, ort, text);
        return;
    }
    OhneAnzeigeMelden("Das Programm braucht eine grafische Anzeige und konnte keine öffnen.");
    std::_Exit(1);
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
    auto* katalog = new QTranslator(QCoreApplication::instance());
    // The system's catalogue first; windeployqt ships the toolkit's texts merged into
    // "qt_de" only. The cross-built Windows program carries its own copy.
    for (const QString& ordner :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/uebersetzungen")}) {
        if (katalog->load(QStringLiteral("qtbase_de"), ordner) ||
            katalog->load(QStringLiteral("qt_de"), ordner)) {
            return QCoreApplication::installTranslator(katalog);
        }
    }
    delete katalog;
    return false;
}

bool Anwendung::AnzeigeErwarten() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const auto gesetzt = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    if (!gesetzt("QT_QPA_PLATFORM") && !gesetzt("DISPLAY") && !gesetzt("WAYLAND_DISPLAY")) {
        OhneAnzeigeMelden("Das Programm braucht eine grafische Anzeige, aber keine ist genannt.");
        return false;
    }
#endif
#ifdef Q_OS_WIN
    fehlerausgabe = FehlerausgabeFinden();
#endif
    vorigeBehandlung = qInstallMessageHandler(BeimStart);
    return true;
}

void Anwendung::AnzeigeGeoeffnet() {
    qInstallMessageHandler(vorigeBehandlung);
}
