#pragma once

#include <QDateTime>

class TForm;

// True when the server's clock and the local clock are more than 3 hours
// (0.125 day) apart, in either direction; exactly 3 hours is still in range.
// The server's clock has whole seconds, so the local time is compared at
// that precision too (its milliseconds are dropped).
bool ServerClockOutOfRange(const QDateTime &server, const QDateTime &local);

// The message shown instead of the report form when the clocks differ.
inline constexpr const char16_t *ClockWarning =
    u"Data/hora do servidor é muito diferente do computador local.";

// Shows the freshly created report form. The server's time is read in every
// case (a broken connection fails here, and the form is freed). Not modal:
// the form is shown and left alive. Modal: when the clocks are out of range
// a warning is shown instead of the form; otherwise the form is shown
// modally. Either way the form is freed before returning.
void VerificaRelogioEMostra(TForm *form, bool modal);
