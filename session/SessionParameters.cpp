/*
 * Copies the session-parameter rows into one parameter-list text and then deletes them. Rows are
 * read in n_value order, and any row with a control character in its name or value is skipped. The
 * delete reuses the same query only after the loop, so a read that throws leaves every row in
 * place.
 */
#include "session/SessionParameters.h"

#include "platform/core/TStrings.h"
#include "platform/db/TQuery.h"

#include <QDebug>

namespace {

// A character that would change the list's shape: a line break adds a line
// (another parameter), any other control character is no text a parameter
// holds.
bool HasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

QString LeParametrosSessao()
{
    static const QString prefix = QStringLiteral("*BDE*");

    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "select * from orvex.orvex_session where name like '*BDE*%' order by n_value"));
    q.Open();

    TStrings params;
    while (!q.Eof()) {
        QString name = q.FieldByName(QStringLiteral("name")).AsString();
        // remove drops every occurrence of the prefix, not only the leading one: "*BDE*A*BDE*"
        // becomes "A".
        name.remove(prefix, Qt::CaseSensitive);
        const QString value = q.FieldByName(QStringLiteral("c_value")).AsString();
        // A refused row is logged by its n_value only, so neither its name nor its value reaches
        // the log; the delete below still removes it.
        if (HasControlCharacter(name) || HasControlCharacter(value))
            qWarning().noquote() << QStringLiteral("Parâmetro de sessão %1 recusado: o nome ou o valor tem um caractere de controle.")
                                        .arg(q.FieldByName(QStringLiteral("n_value")).AsString());
        else
            params.Add(name + QLatin1Char('=') + value);
        q.Next();
    }

    // Setting new text replaces the select on the same query; the delete matches the same prefix
    // pattern the select read.
    q.SQL().SetText(QStringLiteral("delete orvex.orvex_session where name like '*BDE*%'"));
    q.ExecSQL();
    return params.Text();
}
