#pragma once

#include "platform/ui/TEvents.h"
#include "platform/ui/TFocusTracker.h"

#include <QLineEdit>

// A one-line edit with the form library's events: OnEnter and OnExit as
// TFocusTracker decides, OnKeyDown and OnKeyPress before the edit handles the
// key, OnChange for every change of the text (typed or set).
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    TEdit(const QString &name, QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    QColor Color() const;
    void SetColor(const QColor &color);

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
