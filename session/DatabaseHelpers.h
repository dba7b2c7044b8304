#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

// Small routines that read or clear single values in the database. Each runs
// one statement on "Data_Base" through a query that lives only for the call.
// Except LogotipoEmpresa, a database failure is thrown to the caller
// (EDatabaseError).

// The company's name (RAZAO_SOCIAL) with the letters a to z in upper case
// (accented letters are left as they are); "<Todas>" for a code of 0 or less,
// without asking the database; empty text when no company has that code.
QString NomeEmpresa(double empresa);

// The logo of the server session's current company (a BMP picture kept in
// ORVEX_FIS.EMPRESA.LOGOTIPO). No picture when there is none, when no company
// is current, or on any failure, which is swallowed without a message.
std::optional<QImage> LogotipoEmpresa();

// The database user of the session.
QString UsuarioBanco();

// The value of column in the first row of table whose keyColumn equals key,
// optionally narrowed by an extra condition: null when there is no row or
// the column is null. table, column, keyColumn and condition go into the
// statement text: they must be constants of the caller (a condition only
// made of constants and numbers the caller holds). The key, which may come
// from the user, is always bound as a parameter, as text.
QVariant BuscaValorCampo(const QString &table, const QString &column, const QString &keyColumn,
                         const QString &condition, const QVariant &key);

// The text a key value is bound as in BuscaValorCampo: whole numbers without
// decimals, other numbers with the module's decimal separator, dates in the
// short date format, text as it is, null as empty text.
QString KeyText(const QVariant &key);

// The server session's current company, as an integer (0 when none).
QVariant EmpresaAtual();

// The server's date and time (SYSDATE).
QDateTime DataHoraServidor();

// Deletes the rows of one key from the server table ORVEX.CLAUSULA_IN.
void LimpaClausulaIn(int chave);
