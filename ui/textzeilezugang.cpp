#include "textzeilezugang.h"

#include "textzeile.h"

TextzeileZugang::TextzeileZugang(Textzeile* zeile) : EinzeilenZugang(zeile) {}

// Qt asks for each class name up the inheritance chain, so a derived widget arrives here under its
// base's name too. Null leaves the object to other factories.
QAccessibleInterface* TextzeileZugang::Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("Textzeile")) {
        if (auto* zeile = qobject_cast<Textzeile*>(objekt)) {
            return new TextzeileZugang(zeile);
        }
    }
    return nullptr;
}

QString TextzeileZugang::Inhalt() const {
    return Zeile()->text();
}

bool TextzeileZugang::NurLesen() const {
    return true;
}

int TextzeileZugang::Schreibmarke() const {
    return int(Zeile()->cursorPosition());
}

void TextzeileZugang::SchreibmarkeSetzen(int position) {
    Zeile()->setCursorPosition(position);
}

void TextzeileZugang::Auswahl(int* anfang, int* ende) const {
    *anfang = int(Zeile()->selectionStart());
    *ende = *anfang + int(Zeile()->selectionLength());
}

void TextzeileZugang::Waehlen(int anfang, int laenge) {
    Zeile()->setSelection(anfang, laenge);
}

void TextzeileZugang::AuswahlAufheben() {
    Zeile()->setCursorPosition(Zeile()->cursorPosition());
}

QRect TextzeileZugang::Zeichen(int i) const {
    return Zeile()->ZeichenRechteck(i).toAlignedRect();
}

int TextzeileZugang::StelleBei(const QPoint& punkt) const {
    return int(Zeile()->PositionBei(punkt.x()));
}

Textzeile* TextzeileZugang::Zeile() const {
    // The constructor accepts only a Textzeile, so no checked cast is needed.
    return static_cast<Textzeile*>(widget());
}
