#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "angaben.h"
#include "suche.h"
#include "tag.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class Suchlauf;

// Finds the key of an intercepted message: the user pastes the ciphertext, ticks what is
// known of the key, watches the search, and takes a found key over into the window's
// settings. Several messages, one a paragraph, are searched as one day's: one key with a start
// position for each, of which the user takes one over. Modeless; the search runs on a thread
// of its own and stops when the dialog closes. It reads the settings through `einstellungen`
// whenever it needs them, and hands a key taken over back by SchluesselGewaehlt.
class Suchdialog : public QDialog {
    Q_OBJECT

public:
    Suchdialog(QWidget* parent, std::function<dizuvo::Angaben()> einstellungen);

signals:
    void SchluesselGewaehlt(const dizuvo::Angaben& angaben);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void GeheimtextChanged();
    void SuchenClick();
    void AbbrechenClick();
    void UebernehmenClick();
    void SucheFortgeschritten(const dizuvo::analyse::Fortschritt& stand);
    void SucheBeendet(const std::vector<dizuvo::analyse::Kandidat>& kandidaten, bool abgebrochen);
    void TagBeendet(const std::vector<dizuvo::analyse::Tageskandidat>& kandidaten,
                    bool abgebrochen);

private:
    void BekanntesZeigen();
    void Melden(const QString& text);
    void Laufend(bool an);
    void TagSuchen(const dizuvo::analyse::Auftrag& a,
                   const std::vector<std::vector<std::uint8_t>>& sprueche);
    void Beginnen();
    void Zeigen(bool abgebrochen);
    void Gewaehlt();
    void SpruchGewaehlt();

    std::function<dizuvo::Angaben()> Einstellungen;
    QPlainTextEdit* Geheimtext;
    QLabel* Anzahl;
    QLabel* Tageshinweis;
    QCheckBox* WalzenlageBekannt;
    QCheckBox* RingeBekannt;
    QCheckBox* SteckerBekannt;
    QCheckBox* GrundBekannt;
    QCheckBox* ReflektorBekannt;
    QLabel* KrippenBeschriftung;
    QLineEdit* Krippe;
    QSpinBox* Stelle;
    QCheckBox* Walzen[5];
    QPushButton* Suchen;
    QPushButton* Abbrechen;
    QProgressBar* Fortschritt;
    QLabel* Stand;
    QTableWidget* Ergebnisse;
    QComboBox* SpruchWahl;
    QPushButton* Uebernehmen;
    QPlainTextEdit* Klartext;
    QLabel* Hinweis;

    Suchlauf* Lauf;
    // A single message's candidates as days of one message.
    std::vector<dizuvo::analyse::Tageskandidat> Gefunden;
    double SicherAb = 0;       // the score from which the search's best reads as German
    bool RingeGegeben = false; // the last search kept the rings as given
    bool Tag = false;          // the last search was of several messages
};
