#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QKeyEvent;

// A top-level window that routes typed characters the way the window expects: with key
// preview on, the window's own handler sees each character first, then the focused
// control's handler, then the control. Handlers get one 8-bit character by reference and
// drop it by setting it to 0.
class Formular : public QWidget {
    Q_OBJECT

public:
    using TastenHandler = std::function<void(QObject* sender, char& key)>;

    explicit Formular(QWidget* parent = nullptr);

    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool an) { m_keyPreview = an; }

    // The window's own key-press handler.
    void setOnKeyPress(TastenHandler handler) { m_onKeyPress = std::move(handler); }

    // When first shown, the window is centred, frame included, on its screen's available
    // area.
    void setZentriert(bool an) { m_zentriert = an; }

    // Escape clicks this button while it is enabled.
    void setCancelButton(QAbstractButton* button) { m_cancel = button; }

    // A direct child by its name, or nullptr.
    QObject* FindComponent(const QString& name) const;

    // Starts listening to the keys of a control; a control's own handler may be given.
    void TastenVerfolgen(QWidget* control, TastenHandler handler = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool TasteVerteilen(QWidget* control, QKeyEvent* event);
    bool Abbrechen(QWidget* control, const QKeyEvent* event);
    void Zentrieren();

    bool m_keyPreview = false;
    bool m_weiterreichen = false;
    bool m_gezeigt = false;
    bool m_zentriert = false;
    TastenHandler m_onKeyPress;
    QAbstractButton* m_cancel = nullptr;
    QHash<QObject*, TastenHandler> m_handler;
};
