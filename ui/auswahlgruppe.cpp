/*
 * Lays radio buttons out by hand and uses each one's place in the list as its button-group id, so
 * the group alone holds the selection.
 */
#include "auswahlgruppe.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

Auswahlgruppe::Auswahlgruppe(const QString& titel, const QStringList& items, QWidget* parent)
    : QGroupBox(titel, parent), m_gruppe(new QButtonGroup(this)) {
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        m_gruppe->addButton(item, i);
        connect(item, &QRadioButton::toggled, this,
                [item](bool an) { item->setFocusPolicy(an ? Qt::StrongFocus : Qt::ClickFocus); });
        // The toggled signal reports changes only, so the unchecked start state needs its policy
        // set here.
        item->setFocusPolicy(Qt::ClickFocus);
    }
}

int Auswahlgruppe::ItemIndex() const {
    // Gives -1 while no item is checked.
    return m_gruppe->checkedId();
}

void Auswahlgruppe::setItemIndex(int index) {
    // An index without a button, such as -1, leaves the selection as it is.
    if (QAbstractButton* item = m_gruppe->button(index)) {
        item->setChecked(true);
    }
}

void Auswahlgruppe::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Ausrichten();
}

// One row of items side by side below the caption, each column the same width.
void Auswahlgruppe::Ausrichten() {
    const auto items = m_gruppe->buttons();
    if (items.isEmpty()) {
        return;
    }
    // Leaves 8 px free on each side: at width 316, three items get 100 px each, starting at 8, 108
    // and 208.
    const int spaltenBreite = (width() - 16) / static_cast<int>(items.size());
    const int oben = 17;
    const int hoehe = qMax(16, height() - oben - 4);
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setGeometry(8 + i * spaltenBreite, oben, spaltenBreite, hoehe);
    }
}
