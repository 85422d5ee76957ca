#pragma once

#include <QAccessibleObject>

class Ansage;

// An Ansage as screen readers meet it: a notification named by what it says, outside the
// window's tab order and tree of controls.
class AnsageZugang : public QAccessibleObject {
public:
    explicit AnsageZugang(Ansage* ansage);

    static QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};
