#pragma once

class QFont;
class QLabel;
class QString;
class QWidget;

// Gives a field its caption label to the left: the label and its right-aligned text end 3 px
// left of the field. The label is centred on the field vertically, names it for screen
// readers and moves the focus to it as buddy.
QLabel* Beschriften(QWidget* feld, const QString& text, int labelBreite, const QFont& schrift);
