#pragma once

#include "formular.h"
#include "zustand.h"

class Auswahlgruppe;
class Einstellfeld;
class Notizfeld;
class QToolButton;
class Taste;
class Textzeile;

// The one window: the machine's settings, its letter keys, and what it shows of each letter.
class TEM : public Formular {
    Q_OBJECT

public:
    explicit TEM(QWidget* parent = nullptr);

public slots:
    void StartClick(QObject* Sender);
    void EndeClick(QObject* Sender);
    void ButtonClick(QObject* Sender);
    void FormKeyPress(QObject* Sender, char& Key);
    void WalzenlageKeyPress(QObject* Sender, char& Key);
    void SteckerKeyPress(QObject* Sender, char& Key);
    void RingeKeyPress(QObject* Sender, char& Key);

private:
    void ButtonEinAus(bool enable);
    void Codieren(char buchstabe);
    void Anzeige();

    QToolButton* Start;
    Einstellfeld* Walzenlage;
    Textzeile* Eingabe;
    Textzeile* Ausgabe;
    Einstellfeld* Ringe;
    Einstellfeld* Stecker;
    Einstellfeld* Grund;
    Taste* Ende;
    Auswahlgruppe* ReflektorWahl;
    Notizfeld* RotorAnzeige;

    dizuvo::Zustand Maschine;
    // The wiring display's seven lines; they change only with the next Start.
    QString Verdrahtung;
};

extern TEM* EM;
