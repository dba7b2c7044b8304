#pragma once

#include <functional>

class TForm;
class TppReport;

// The module's preview window as the print form base sees it: a window that
// shows a report modally. TF_Preview implements it; TF_Print_Form5::Preview
// creates one through the factory below, calls Execute, and releases the
// window on every path.
class IPreviewWindow
{
public:
    virtual ~IPreviewWindow() = default;

    // Shows the report (device type "Screen") modally; returns when the
    // window closes.
    virtual void Execute(TppReport *Report) = 0;
    // The window itself, which the caller releases.
    virtual TForm *Form() = 0;
};

// Creates a preview window owned by the application object.
using TPreviewWindowFactory = std::function<IPreviewWindow *()>;

// The factory in use: the one set with SetPreviewWindowFactory, else the
// module's TF_Preview when it is built in, else a plain stand-in window.
TPreviewWindowFactory PreviewWindowFactory();
// Replaces the factory (tests); an empty function restores the default.
void SetPreviewWindowFactory(TPreviewWindowFactory factory);

// Provided by TF_Preview: creates the module's preview window.
IPreviewWindow *CreatePreviewWindow();
