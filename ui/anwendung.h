#pragma once

#include <functional>

class QString;
class QWidget;

// What the application object offers the window: the error report for handlers and the
// modal error message.
class Anwendung {
public:
    // Runs an event handler; an error it raises ends it and is reported, so that no
    // exception crosses into Qt.
    static void Behandeln(const std::function<void()>& handler);

    // The report of an unhandled error: caption is the application name.
    static void FehlerMelden(const QString& text);

    // A wrong setting: caption "Fehler", one button "OK".
    static void Fehlermeldung(QWidget* parent, const QString& text);

    // Installs Qt's own German catalogue, whatever the system's locale, so that context
    // menus and standard buttons speak German. Without the catalogue the program still
    // runs, with the toolkit's English texts; the result says whether it was found.
    static bool QtTexteDeutsch();

    // The start without a graphical display. AnzeigeErwarten gives false, after a German
    // message on standard error, when no display is named and no toolkit platform chosen.
    // From then until AnzeigeGeoeffnet, a toolkit that cannot open its display ends the
    // program with that message and status 1, where Qt would abort and leave a core file.
    // On Windows the messages go to the redirected error output or to the console the
    // program was started from.
    static bool AnzeigeErwarten();
    static void AnzeigeGeoeffnet();
};
