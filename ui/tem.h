#pragma once

#include <QPointer>

#include "formular.h"
#include "wegstand.h"
#include "zustand.h"

class Ansage;
class Auswahlgruppe;
class Einstellfeld;
class Notizfeld;
class QAction;
class QToolButton;
class Signalweg;
class Suchdialog;
class Taste;
class Textzeile;
namespace dizuvo {
struct Angaben;
struct Tastung;
} // namespace dizuvo

// The one window: the machine's settings, its letter keys, and what it shows of each letter.
class TEM : public Formular {
    Q_OBJECT

public:
    explicit TEM(QWidget* parent = nullptr);

    // The settings as the fields hold them now.
    dizuvo::Angaben Einstellungen() const;
    // Puts a key into the settings fields; a running machine is stopped first, as the red
    // cross stops it.
    void SchluesselUebernehmen(const dizuvo::Angaben& angaben);

public slots:
    void StartClick(QObject* Sender);
    void EndeClick(QObject* Sender);
    void ButtonClick(QObject* Sender);
    void FormKeyPress(QObject* Sender, char& Key);
    void WalzenlageKeyPress(QObject* Sender, char& Key);
    void SteckerKeyPress(QObject* Sender, char& Key);
    void RingeKeyPress(QObject* Sender, char& Key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ButtonEinAus(bool enable);
    void Codieren(char buchstabe);
    void Anzeige();
    // Keys every letter a to z and A to Z of `text` in order, as its capital, and skips the
    // rest; what the window shows then is what keying them one by one would show.
    void NachrichtTasten(const QString& text);
    void Zeigen(const dizuvo::Tastung& t);
    bool Ablegen(QDropEvent* event);
    void FuenfergruppenKopieren(const Textzeile* feld);
    void SignalwegZeigen();
    void SchluesselSuchen();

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
    QAction* EinfuegenUndTasten;
    Ansage* Ansager;
    // Made when first shown; it follows the machine from then on.
    Signalweg* Weg = nullptr;
    Wegstand WegStand;
    QPointer<Suchdialog> Suche;

    dizuvo::Zustand Maschine;
    // The wiring display's seven lines; they change only with the next Start.
    QString Verdrahtung;
};

extern TEM* EM;
