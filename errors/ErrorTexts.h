#pragma once

#include <QString>
#include <exception>

// The texts of the error dialog, kept apart from the window so that they can
// be checked without one.
namespace ErrorTexts {

// The marker that the server puts in the message of a failed online
// accounting that left inconsistencies to list (case-sensitive).
inline constexpr char OnlineAccountingMarker[] = "CTB_ONLINE";

// Asks the server for the message meant for the user.
QString UserMessageStatement();
// Records the inconsistencies of the failed accounting.
QString RecordInconsistenciesBlock();
// Resets the server's inconsistency state and empties its table.
QString ResetInconsistenciesBlock();

// True when the error's text holds the online accounting marker anywhere.
bool IsOnlineAccountingError(const QString &message);

// The message text of an exception, exactly as raised.
QString MessageOf(const std::exception &error);

// Every kind of line break (CR LF, LF, CR) becomes CR LF.
QString NormalizeLineBreaks(const QString &text);

// What "Copiar informações técnicas" puts on the clipboard: the banner of the
// shown message, the shown text as it is, an empty line, the banner of the
// technical message and the technical message, each followed by CR LF.
QString TechnicalInformation(const QString &shownText, const QString &technicalMessage);

// The technical message of an error whose handling failed in turn: the
// error's own text, an empty line, and what went wrong while handling it
// (context, a colon and the failure's text).
QString WithHandlingFailure(const QString &technicalMessage, const QString &context,
                            const QString &failure);

} // namespace ErrorTexts
