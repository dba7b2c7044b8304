#pragma once

#include <QString>

// Statement text that cannot take bound parameters.

// True when text is an ordinary (unquoted) Oracle identifier: a letter, then
// letters, digits, '_', '$' or '#', at most 128 characters, ASCII only.
bool IsOracleIdentifier(const QString &text);

// Writes text as an Oracle quoted identifier ("text"). Throws EDatabaseError
// when it cannot be one: empty, longer than 128 characters, or holding a
// double quote or a control character. The error never repeats the text.
QString QuotedIdentifier(const QString &text);

// "SET ROLE <role> IDENTIFIED BY "<password>"": enables a password-protected
// role. The password goes in as a quoted identifier, so that whatever it
// holds it stays a password and can never change the statement; a password
// that cannot be quoted is refused (EDatabaseError, without the password).
QString SetRoleStatement(const QString &role, const QString &password);
