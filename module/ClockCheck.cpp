#include "module/ClockCheck.h"

#include "platform/core/Formats.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMessageDialog.h"
#include "session/DatabaseHelpers.h"

#include <QPointer>
#include <cmath>

namespace {

constexpr qint64 MaxDifferenceSeconds = 3 * 60 * 60; // 0.125 day

QDateTime WholeSeconds(const QDateTime &value)
{
    return value.addMSecs(-value.time().msec());
}

// Frees a form when the scope ends, unless something else freed it first.
class FreeOnExit
{
public:
    explicit FreeOnExit(TForm *form) : m_form(form) {}
    ~FreeOnExit()
    {
        if (m_form)
            m_form->Free();
    }
    FreeOnExit(const FreeOnExit &) = delete;
    FreeOnExit &operator=(const FreeOnExit &) = delete;

private:
    QPointer<TForm> m_form;
};

} // namespace

bool ServerClockOutOfRange(const QDateTime &server, const QDateTime &local)
{
    // Both as days with the time as fraction (wall-clock values), compared
    // in whole seconds so that rounding of the fractions cannot move the
    // 3-hour boundary.
    const double days = DateTimeToDays(WholeSeconds(server)) - DateTimeToDays(WholeSeconds(local));
    const qint64 seconds = std::llround(days * 86400.0);
    return seconds > MaxDifferenceSeconds || seconds < -MaxDifferenceSeconds;
}

void VerificaRelogioEMostra(TForm *form, bool modal)
{
    QDateTime server;
    try {
        server = DataHoraServidor();
    } catch (...) {
        // The form was never shown: do not leave it behind.
        form->Free();
        throw;
    }
    const QDateTime local = QDateTime::currentDateTime();

    if (!modal) {
        form->Show();
        return;
    }

    FreeOnExit release(form);
    if (ServerClockOutOfRange(server, local)) {
        MessageDlg(QString::fromUtf16(ClockWarning), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    form->ShowModal();
}
