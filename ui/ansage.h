#pragma once

#include <QObject>
#include <QString>

// What the window has to say to a screen reader on its own, such as a keyed letter's output:
// an invisible notification that screen readers speak each time it is shown.
class Ansage : public QObject {
    Q_OBJECT

public:
    explicit Ansage(QObject* parent);

    QString Text() const { return m_text; }
    // Says `text` now, to every screen reader that listens.
    void Sagen(const QString& text);

signals:
    void Gesagt(const QString& text);

private:
    QString m_text;
};
