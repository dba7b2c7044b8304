#pragma once

#include "platform/ui/TForm.h"

#include <functional>
#include <memory>

class TppReport;

// The module's preview window as the print form base sees it: a form that
// shows a report modally. TF_Print_Form5::Preview asks the factory below for
// one (created owned by the application object), calls Execute, and releases
// the form on every path.
class IPreviewWindow
{
public:
    virtual ~IPreviewWindow() = default;

    // Shows the report (device type "Screen") modally; returns when the
    // window closes.
    virtual void Execute(TppReport *Report) = 0;
    // The window, which the caller releases.
    virtual TForm *Form() = 0;
};

// Any form class with Execute(TppReport *) as an IPreviewWindow.
template <class Window>
class TPreviewWindowOf : public IPreviewWindow
{
public:
    explicit TPreviewWindowOf(Window *window) : m_window(window) {}
    void Execute(TppReport *Report) override { m_window->Execute(Report); }
    TForm *Form() override { return m_window; }

private:
    Window *m_window;
};

using TPreviewWindowFactory = std::function<std::unique_ptr<IPreviewWindow>()>;

// The factory in use: the one set with SetPreviewWindowFactory, else the
// module's TF_Preview.
TPreviewWindowFactory PreviewWindowFactory();
// Replaces the factory (tests); an empty function restores the default.
void SetPreviewWindowFactory(TPreviewWindowFactory factory);
