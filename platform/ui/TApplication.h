#pragma once

#include "platform/ui/TEventGuard.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <utility>

// The module's own application object (distinct from the host's QApplication):
// owner of the module-wide objects and of the forms made by CreateForm,
// holder of the exception event and of the standard exception handling,
// which it installs as the exception hook of every guarded event handler
// (TEventGuard.h). There is one per process, reached through Application().
class TApplication : public QObject
{
    Q_OBJECT
public:
    // Receives every exception that escapes an event handler of the module's
    // windows, except a silent abort.
    using ExceptionEvent = std::function<void(QObject *sender, const std::exception &error)>;

    TApplication();
    ~TApplication() override;

    ExceptionEvent OnException;

    // Drops a silent abort; passes any other exception to OnException, or to
    // the standard error message box while no handler is set. Never throws.
    void HandleException(QObject *sender, const std::exception &error);

    // The standard error message box for an exception (title: Title()).
    void ShowException(const std::exception &error);

    // A message box with the suite's MB_ flags (MessageDlg.h); returns the
    // button pressed as a modal result (IDOK = mrOk, IDYES = mrYes...).
    int MessageBox(const QString &text, const QString &caption, unsigned flags);

    // Title of the standard message boxes (MessageTitle); the Qt application
    // name unless set.
    QString Title() const { return MessageTitle(); }
    void SetTitle(const QString &title) { SetMessageTitle(title); }

    // Lets the event loop handle the pending events.
    void ProcessMessages();

    // The default message beep of a refused key or value; tests watch beeped().
    void Beep();

    // Creates a form owned by the application object and runs its creation
    // (OnCreate). The form lives until it is freed or released, or until the
    // application object frees what it owns.
    template <class T, class... Args>
    T *CreateForm(Args &&...args)
    {
        T *form = new T(std::forward<Args>(args)...);
        InsertComponent(form);
        form->AfterConstruction();
        return form;
    }

    // Ownership of module-wide objects: an owned object is freed by
    // DestroyComponents (newest first), at the latest when the host's
    // QApplication goes away (a clean-up routine registered with Qt on the
    // first insertion). Freeing an owned object elsewhere is fine.
    void InsertComponent(QObject *component);
    void RemoveComponent(QObject *component);
    QList<QObject *> Components() const;
    void DestroyComponents();

    // Takes the module's key handling (TKeyDispatcher, which every form
    // installs) off the QApplication again.
    void RemoveKeyHandling();

    // Undoes everything the application object set up in the host's
    // QApplication: frees the owned objects, takes back its clean-up routine
    // and removes the key handling. A library that holds this code calls it
    // before it is unloaded, so that Qt never calls into unmapped code. The
    // object stays usable: the next insertion or form sets things up again.
    void Shutdown();

signals:
    void beeped();

private:
    QList<QPointer<QObject>> m_components;
    bool m_cleanupRegistered = false;
};

// The module's application object, created on first use.
TApplication *Application();
