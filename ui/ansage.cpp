#include "ansage.h"

#include <QAccessible>

#include "ansagezugang.h"

Ansage::Ansage(QObject* parent) : QObject(parent) {
    static const bool zugang = [] {
        QAccessible::installFactory(&AnsageZugang::Fabrik);
        return true;
    }();
    Q_UNUSED(zugang);
}

void Ansage::Sagen(const QString& text) {
    m_text = text;
    emit Gesagt(text);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    // Shown again for every message, so that each one is spoken, the same one too.
    QAccessibleEvent gezeigt(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&gezeigt);
}
