#include "platform/ui/TApplication.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <memory>

namespace {

QString messageOf(const std::exception &error)
{
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

TApplication::TApplication()
{
    setObjectName(QStringLiteral("Application"));
}

TApplication::~TApplication() = default;

void TApplication::HandleException(QObject *sender, const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    try {
        if (OnException)
            OnException(sender, error);
        else
            ShowException(error);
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
    QMessageBox box(QMessageBox::Critical, QString(), messageOf(error), QMessageBox::Ok);
    box.exec();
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

TApplication *Application()
{
    static std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    return app.get();
}

void Guarded(QObject *sender, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        Application()->HandleException(sender, error);
    } catch (...) {
        Application()->HandleException(sender, Exception(QStringLiteral("Unknown error")));
    }
}

bool FocusStaysInWindow(QWidget *from)
{
    if (!from)
        return false;
    QWidget *to = QApplication::focusWidget();
    if (!to || to == from)
        return false;
    return to->window() == from->window();
}
