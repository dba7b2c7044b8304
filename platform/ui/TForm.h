#pragma once

#include "platform/ui/TEvents.h"
#include "platform/ui/TKeyPreview.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QKeyEvent;

// What happens to a form that is closed (OnClose may change it).
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Window frame of a form.
enum class TBorderStyle { bsSizeable, bsSingle, bsDialog, bsNone };

// Where a form appears when first shown.
enum class TPosition { poDesigned, poScreenCenter };

// The base of every window of the module: a QDialog that can be shown
// modally (ShowModal, returning a TModalResult) or not (Show), with the form
// library's life cycle and events:
//  - OnCreate runs once, after the whole class chain has been constructed
//    (TForm::Create, TApplication::CreateForm, or at the latest when first
//    shown); OnShow each time it is shown; OnClose when it closes (the action
//    decides: hide, free, minimise or stay open); OnDestroy when it is freed
//    through Free() or Release();
//  - with KeyPreview on, OnKeyDown and OnKeyPress see every key typed in the
//    form before the focused control;
//  - Esc and Enter do nothing by themselves (no default or cancel button);
//  - closing a form never ends the host's event loop (WA_QuitOnClose off).
// Every event runs guarded (Guarded, TEventGuard.h). Descendant forms
// bind events to virtual methods, so a handler bound in a base class resolves
// to the most derived override.
class TForm : public QDialog, public TKeyPreview
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Constructs a form and runs its creation (OnCreate).
    template <class T, class... Args>
    static T *Create(Args &&...args)
    {
        T *form = new T(std::forward<Args>(args)...);
        form->AfterConstruction();
        return form;
    }

    // Runs Loaded() and then OnCreate, once; called by Create/CreateForm and
    // before the first show.
    void AfterConstruction();

    // Shows the form modally; returns the modal result (mrCancel when closed
    // by the window's close button or Close()).
    int ShowModal();
    // Shows the form without waiting.
    void Show();
    // Closes the form: a modal form ends with mrCancel; a form shown
    // non-modally goes through OnClose and its close action.
    void Close();
    // Runs OnDestroy and deletes the form now.
    void Free();
    // Runs OnDestroy and deletes the form once the pending events have been
    // handled (safe from inside one of its own handlers).
    void Release();

    int ModalResult() const { return m_modalResult; }
    // Setting a result other than mrNone while the form runs modally closes it.
    void SetModalResult(int result);
    bool Modal() const { return m_inModalLoop; }

    // The control that has (or will get) the focus in this form; nullptr
    // when the form itself holds it.
    QWidget *ActiveControl() const;
    // Moves the focus to control; nullptr moves it to the form itself, so
    // that the focused control's exit handling runs now.
    void SetActiveControl(QWidget *control);
    // Moves the focus to the next control in tab order.
    void SelectNext(bool forward = true);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }

    void SetBorderStyle(TBorderStyle style);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    // Minimise and maximise boxes (the system menu and close box are always there).
    void SetBorderIcons(bool minimize, bool maximize);
    void SetPosition(TPosition position) { m_position = position; }

    // Called by the module's key handling for a key typed in this form,
    // before the focused control sees it. True when the key was consumed.
    bool PreviewKey(QWidget *focused, QKeyEvent *event) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    std::function<void(QObject *Sender, TCloseAction &Action)> OnClose;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

public slots:
    void accept() override;
    void reject() override;

protected:
    // Runs once the whole class chain has been constructed, before OnCreate:
    // the place for a base class to finish what descendants may have changed
    // in their constructors (the form library's "loaded" step).
    virtual void Loaded() {}

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void RunDestroy();
    bool CloseModal();
    void ApplyWindowFlags();

    int m_modalResult = mrNone;
    bool m_inModalLoop = false;
    bool m_created = false;
    bool m_destroyed = false;
    bool m_positioned = false;
    bool m_keyPreview = false;
    bool m_resending = false;
    bool m_minimizeBox = true;
    bool m_maximizeBox = true;
    TBorderStyle m_borderStyle = TBorderStyle::bsSizeable;
    TPosition m_position = TPosition::poDesigned;
};

// Releases a form when it goes out of scope: for forms shown modally for one
// operation, released on every path.
struct TFormRelease
{
    void operator()(TForm *form) const
    {
        if (form)
            form->Release();
    }
};
template <class T>
using TFormRef = std::unique_ptr<T, TFormRelease>;
