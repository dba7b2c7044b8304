#pragma once

class QKeyEvent;
class QWidget;

// A window that sees the keys typed in it before its focused control does
// (a form with its key preview on). The module's key handling
// (TKeyDispatcher) asks the window a key was typed in.
class TKeyPreview
{
public:
    virtual ~TKeyPreview() = default;

    // A key typed in the window, on its way to `focused`. True when the key
    // was consumed.
    virtual bool PreviewKey(QWidget *focused, QKeyEvent *event) = 0;
};
