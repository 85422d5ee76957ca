#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

#include "tem.h"

class QMenu;

// What a modal message box showed before the test closed it with its only button.
struct Meldungsbox {
    bool gezeigt = false;
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
};

// Runs `aktion`; a message box it opens is read and closed with its button.
Meldungsbox MitMeldung(const std::function<void()>& aktion);

// A shown and active window, as the user meets it.
std::unique_ptr<TEM> OffenesFenster();

template <class T = QWidget> T* Control(QWidget& fenster, const char* name) {
    return fenster.findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Types one character, also one that no key of a US keyboard carries.
void Zeichen(QWidget* ziel, QChar c);

// Types `text` character by character into whatever holds the focus.
void Tippen(QWidget& fenster, const QString& text);

// A click on the Start picture, which only the mouse can press.
Meldungsbox StartKlicken(QWidget& fenster);

// Puts `text` into a settings field the way the context menu's paste does.
void Einfuegen(QWidget& fenster, const char* feld, const QString& text);

// The text of a field, whatever kind of field it is.
QString Text(QWidget& fenster, const char* name);

// Opens the control's context menu as a right click does; nullptr if none opens.
QMenu* KontextmenueOeffnen(QWidget* control);
