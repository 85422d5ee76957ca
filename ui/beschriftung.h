#pragma once

class QFont;
class QLabel;
class QString;
class QWidget;

// Gives a field its caption label to the left: the label ends 3 px left of the field, is
// centred on it vertically, names it for screen readers and moves the focus to it as buddy.
QLabel* Beschriften(QWidget* feld, const QString& text, int labelBreite, const QFont& schrift);
