#include "signalwegablage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#ifdef DIZUVO_SVG
#include <QSvgGenerator>
#endif
#include <utility>

namespace {

// The file name endings a picture can be saved under.
QStringList Endungen() {
    QStringList endungen;
    for (const QByteArray& art : QImageWriter::supportedImageFormats()) {
        endungen << QString::fromLatin1(art).toLower();
    }
#ifdef DIZUVO_SVG
    endungen << QStringLiteral("svg");
#endif
    endungen.sort();
    endungen.removeDuplicates();
    return endungen;
}

// File types named by their suffix alone: the toolkit would read into every file of the
// folder to name its type, and a named pipe there would keep the dialog waiting for ever.
class Dateiarten : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Ordner")
                            : QStringLiteral("%1-Datei").arg(info.suffix().toUpper());
    }
};

} // namespace

SignalwegAblage::SignalwegAblage(QWidget* fenster, std::function<QImage()> bild,
                                 std::function<void(QPainter&)> zeichnen)
    : m_fenster(fenster), m_bild(std::move(bild)), m_zeichnen(std::move(zeichnen)) {}

void SignalwegAblage::Speichern() {
    const QString png = QStringLiteral("PNG-Bild (*.png)");
    const QString jpeg = QStringLiteral("JPEG-Bild (*.jpg *.jpeg)");
    QStringList filter = {png};
    if (QImageWriter::supportedImageFormats().contains("jpeg")) {
        filter << jpeg;
    }
#ifdef DIZUVO_SVG
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    filter << svg;
#else
    const QString svg;
#endif
    // The folder of the last picture saved, else the pictures folder.
    QString ordner = m_ordner;
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
    if (!QFileInfo(ordner).isDir()) {
        ordner = QDir::homePath();
    }
    Dateiarten arten;
    QFileDialog dialog(m_fenster, QStringLiteral("Bild speichern"), ordner,
                       filter.join(QStringLiteral(";;")));
    dialog.setIconProvider(&arten);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& gewaehlt) {
        dialog.setDefaultSuffix(gewaehlt == svg    ? QStringLiteral("svg")
                                : gewaehlt == jpeg ? QStringLiteral("jpg")
                                                   : QStringLiteral("png"));
    });
    dialog.selectFile(QStringLiteral("Signalweg.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString datei = dialog.selectedFiles().constFirst();
    QString fehler;
    if (Schreiben(datei, &fehler)) {
        m_ordner = QFileInfo(datei).absolutePath();
    } else {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Bild speichern"),
                        QStringLiteral("Das Bild konnte nicht unter „%1“ gespeichert werden: %2")
                            .arg(QDir::toNativeSeparators(datei), fehler),
                        QMessageBox::Ok, m_fenster);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
}

bool SignalwegAblage::Schreiben(const QString& datei, QString* fehler) const {
    // The format the name's ending asks for; without one, PNG.
    const QString endung = QFileInfo(datei).suffix().toLower();
    const QStringList endungen = Endungen();
    if (!endung.isEmpty() && !endungen.contains(endung)) {
        *fehler = QStringLiteral("Bilder der Endung „.%1“ kann das Programm nicht schreiben; "
                                 "möglich sind .%2.")
                      .arg(endung, endungen.join(QStringLiteral(", .")));
        return false;
    }
    // Written beside the chosen name and renamed when complete, so that a failure leaves
    // nothing half-written there.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        *fehler = ziel.errorString();
        return false;
    }
    bool gemalt = true;
#ifdef DIZUVO_SVG
    if (endung == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&ziel);
        // At the resolution browsers take for CSS pixels, the picture opens at the window's size.
        svg.setResolution(96);
        svg.setSize(m_fenster->size());
        svg.setViewBox(m_fenster->rect());
        svg.setTitle(m_fenster->windowTitle());
        svg.setDescription(m_fenster->accessibleDescription());
        QPainter maler;
        gemalt = maler.begin(&svg);
        if (gemalt) {
            m_zeichnen(maler);
            gemalt = maler.end();
        }
    } else
#endif
    {
        // The picture as on the screen.
        const QImage bild = m_bild();
        const QByteArray art = endung.isEmpty() ? QByteArray("png") : endung.toLatin1();
        const bool jpeg = art == "jpg" || art == "jpeg";
        gemalt = bild.save(&ziel, art.constData(), jpeg ? 95 : -1);
    }
    if (!gemalt) {
        ziel.cancelWriting();
        *fehler = QStringLiteral("Das Bild ließ sich nicht erzeugen.");
        return false;
    }
    if (!ziel.commit()) {
        *fehler = ziel.errorString();
        return false;
    }
    return true;
}
