#include "session/SessionParameters.h"

#include "platform/core/TStrings.h"
#include "platform/db/TQuery.h"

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
        name.remove(prefix, Qt::CaseSensitive);
        params.Add(name + QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value")).AsString());
        q.Next();
    }

    q.SQL().SetText(QStringLiteral("delete orvex.orvex_session where name like '*BDE*%'"));
    q.ExecSQL();
    return params.Text();
}
