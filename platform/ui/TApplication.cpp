/*
 * Implements the single application object. Construction installs HandleException as the hook of
 * every guarded handler, and destruction takes it off. Owned objects are held as QPointers, so one
 * freed elsewhere simply turns null. DestroyComponents frees the survivors newest first, whether
 * it is called directly, from Shutdown, or from the Qt post routine registered on the first
 * insertion. Shutdown also withdraws that routine and the key dispatcher.
 */
#include "platform/ui/TApplication.h"
#include "platform/core/Exception.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TKeyDispatcher.h"
#include "platform/ui/TMessageDialog.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {

QString messageOf(const std::exception &error)
{
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

// A form is freed through its own Free rather than a plain delete.
void freeObject(QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        form->Free();
    else
        delete object;
}

// The clean-up routine given to Qt: owned windows must go while the
// QApplication still exists. A named function, so it can be taken back.
void DestroyOwnedComponents()
{
    Application()->DestroyComponents();
}

} // namespace

TApplication::TApplication()
{
    setObjectName(QStringLiteral("Application"));
    SetExceptionHook([this](QObject *sender, const std::exception &error) { HandleException(sender, error); });
}

TApplication::~TApplication()
{
    SetExceptionHook(nullptr);
}

void TApplication::HandleException(QObject *sender, const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    try {
        if (OnException)
            OnException(sender, error);
        else
            ShowException(error);
    } catch (const EAbort &) {
    } catch (const std::exception &inner) {
        // The handler itself failed: fall back to the standard box, never rethrow.
        try {
            ShowException(inner);
        } catch (...) {
        }
    } catch (...) {
    }
}

void TApplication::ShowException(const std::exception &error)
{
    MessageBox(messageOf(error), Title(), MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const QString &text, const QString &caption, unsigned flags)
{
    return TMessageDialog::FromFlags(text, caption, flags).Execute();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::Beep()
{
    QApplication::beep();
    emit beeped();
}

void TApplication::InsertComponent(QObject *component)
{
    if (!component || m_components.contains(component))
        return;
    m_components.append(component);
    // The routine is registered once, and only after a QCoreApplication exists. Objects inserted
    // earlier wait for an explicit DestroyComponents or Shutdown.
    if (!m_cleanupRegistered && QCoreApplication::instance()) {
        m_cleanupRegistered = true;
        qAddPostRoutine(DestroyOwnedComponents);
    }
}

void TApplication::RemoveComponent(QObject *component)
{
    m_components.removeAll(component);
}

QList<QObject *> TApplication::Components() const
{
    QList<QObject *> alive;
    for (const auto &c : m_components)
        if (c)
            alive.append(c.data());
    return alive;
}

void TApplication::DestroyComponents()
{
    // Each pass removes the newest entry before freeing it, so an object that calls
    // RemoveComponent while it is destroyed finds nothing left to remove. Entries whose objects
    // are already gone are null and skipped.
    while (!m_components.isEmpty()) {
        QPointer<QObject> last = m_components.takeLast();
        if (last)
            freeObject(last.data());
    }
}

void TApplication::RemoveKeyHandling()
{
    TKeyDispatcher::Remove();
}

void TApplication::Shutdown()
{
    DestroyComponents();
    if (m_cleanupRegistered) {
        qRemovePostRoutine(DestroyOwnedComponents);
        m_cleanupRegistered = false;
    }
    RemoveKeyHandling();
}

TApplication *Application()
{
    // Built on the first call and destroyed with other statics, when its destructor clears the
    // exception hook.
    static std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    return app.get();
}
