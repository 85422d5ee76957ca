#pragma once

#include <QGroupBox>

class QButtonGroup;

// A framed group of radio items laid out in columns; only the selected item takes part in
// the tab order.
class Auswahlgruppe : public QGroupBox {
    Q_OBJECT

public:
    Auswahlgruppe(const QString& titel, const QStringList& items, QWidget* parent);

    int ItemIndex() const;
    void setItemIndex(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Ausrichten();

    QButtonGroup* m_gruppe;
};
