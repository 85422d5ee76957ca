#include "auftragsfehler.h"

#include "suche.h"

namespace dizuvo::analyse {

namespace {

std::string Buchstaben(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " Buchstabe" : " Buchstaben");
}

} // namespace

std::string Meldung(Auftragsfehler fehler, const Auftrag& a) {
    switch (fehler) {
    case Auftragsfehler::Keiner:
        break;
    case Auftragsfehler::ZuKurz: {
        const bool wenig = !a.Krippe.empty() || a.Stecker;
        return "Der Geheimtext ist zu kurz für die Suche: " + Buchstaben(a.Geheimtext.size()) +
               ", nötig sind mindestens " +
               std::to_string(wenig ? MindestlaengeMitKrippe : MindestlaengeOhneKrippe) +
               (wenig ? "."
                      : ", mit Krippe oder bekannten Steckern " +
                            std::to_string(MindestlaengeMitKrippe) + ".");
    }
    case Auftragsfehler::KrippeZuLang:
        return "Die Krippe ist länger als der Geheimtext.";
    case Auftragsfehler::KrippeUeberDasEnde:
        return "Die Krippe reicht über das Ende des Geheimtexts: " + Buchstaben(a.Krippe.size()) +
               " ab Stelle " + std::to_string(a.Stelle.value_or(0) + 1) + ", der Geheimtext hat " +
               std::to_string(a.Geheimtext.size()) + ".";
    case Auftragsfehler::KrippePasstNirgends:
        return a.Stelle ? "Die Krippe passt nicht an diese Stelle: dort stünde ein Buchstabe für "
                          "sich selbst, und die Maschine verschlüsselt keinen Buchstaben zu sich "
                          "selbst."
                        : "Die Krippe passt an keine Stelle: überall stünde ein Buchstabe für "
                          "sich selbst, und die Maschine verschlüsselt keinen Buchstaben zu sich "
                          "selbst.";
    case Auftragsfehler::KeineWalzenlage:
        return "Die erlaubten Walzen ergeben keine Walzenlage.";
    }
    return {};
}

} // namespace dizuvo::analyse
