#pragma once

#include "platform/ui/TEvents.h"
#include "platform/ui/TFocusTracker.h"

#include <QPlainTextEdit>

// A multi-line text box. Enter types a line break in it (the forms' Enter as
// Tab leaves memos alone). Events as TEdit.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    TMemo(const QString &name, QWidget *parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString &text) { setPlainText(text); }
    QStringList Lines() const;
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TFocusTracker m_focus;
};
