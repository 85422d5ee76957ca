/*
 * Presents an Ansage to Qt's accessibility layer: the factory wraps the object on request, and the
 * interface reports its current text as the name of a childless notification.
 */
#include "ansagezugang.h"

#include "ansage.h"

AnsageZugang::AnsageZugang(Ansage* ansage) : QAccessibleObject(ansage) {}

QAccessibleInterface* AnsageZugang::Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("Ansage")) {
        if (auto* ansage = qobject_cast<Ansage*>(objekt)) {
            return new AnsageZugang(ansage);
        }
    }
    // Null leaves the object to other factories and Qt's own handling.
    return nullptr;
}

QAccessibleInterface* AnsageZugang::parent() const {
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QAccessibleInterface* AnsageZugang::child(int) const {
    return nullptr;
}

int AnsageZugang::childCount() const {
    return 0;
}

int AnsageZugang::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString AnsageZugang::text(QAccessible::Text t) const {
    // Read afresh on each query, so Sagen must store its text before raising NameChanged.
    return t == QAccessible::Name ? static_cast<const Ansage*>(object())->Text() : QString();
}

QAccessible::Role AnsageZugang::role() const {
    return QAccessible::Notification;
}

QAccessible::State AnsageZugang::state() const {
    return {};
}
