/*
 * Each helper runs one statement on the Data_Base connection through a local TQuery, binding
 * parameters by name, and turns the first row into a plain value. KeyText gives the text form that
 * BuscaValorCampo binds its key as.
 */
#include "session/DatabaseHelpers.h"

#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"

#include <cmath>
#include <limits>

namespace {

// The connection name that every query here is set to.
const QString DataBase = QStringLiteral("Data_Base");

// Upper case for the letters a to z only, as the suite's reports show names.
QString AsciiUpper(QString text)
{
    // Other letters, accented ones included, stay as they are: "ação" becomes "AçãO".
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

} // namespace

QString NomeEmpresa(double empresa)
{
    // Codes of 0 and below mean all companies and are answered without a query.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    TQuery q;
    q.SetDatabaseName(DataBase);
    q.SQL().SetText(QStringLiteral(
        "select RAZAO_SOCIAL NOME from ORVEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.Open();
    return AsciiUpper(q.FieldByName(QStringLiteral("NOME")).AsString());
}

std::optional<QImage> LogotipoEmpresa()
{
    // Any exception, a database error or any other, ends in no picture.
    try {
        TQuery q;
        q.SetDatabaseName(DataBase);
        q.SQL().Add(QStringLiteral("SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA"));
        q.SQL().Add(QStringLiteral(" WHERE CODIGO_EMPRESA = ORVEX.PKG_ORVEX.GET_EMPRESA"));
        q.Open();
        if (q.IsEmpty())
            return std::nullopt;
        TField &logo = q.FieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.IsNull())
            return std::nullopt;
        QImage image;
        // Data that does not decode as a BMP gives no picture rather than an empty one.
        if (!image.loadFromData(logo.AsBytes(), "BMP"))
            return std::nullopt;
        return image;
    } catch (...) {
        // The report prints without a logo; nothing is shown or reported.
        return std::nullopt;
    }
}

QString UsuarioBanco()
{
    TQuery q;
    q.SetDatabaseName(DataBase);
    // The alias is quoted so the column name is exactly USER, the name FieldByName looks for.
    q.SQL().SetText(QStringLiteral("select user \"USER\" from dual"));
    q.Open();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

QString KeyText(const QVariant &key)
{
    if (key.isNull())
        return QString();
    switch (key.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double value = key.toDouble();
        // The same rule as for printed numbers: 3.0 binds as "3", while 2.5 or 1e15 go through
        // FloatToStr.
        if (std::isfinite(value) && value == std::trunc(value)
            && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        return FloatToStr(value);
    }
    case QMetaType::QDate:
        return DateToStr(key.toDate());
    case QMetaType::QDateTime:
        return DateTimeToStr(key.toDateTime());
    default:
        return key.toString();
    }
}

QVariant BuscaValorCampo(const QString &table, const QString &column, const QString &keyColumn,
                         const QString &condition, const QVariant &key)
{
    TQuery q;
    q.SetDatabaseName(DataBase);
    q.SQL().Add(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1"));
    if (!condition.isEmpty())
        q.SQL().Add(QStringLiteral("AND (") + condition + QLatin1Char(')'));
    q.ParamByName(QStringLiteral("1")).SetAsString(KeyText(key));
    q.Open();
    // Only the first column of the first row is read; any further rows are ignored.
    if (q.IsEmpty() || q.Fields(0).IsNull())
        return QVariant();
    return q.Fields(0).AsVariant();
}

QVariant EmpresaAtual()
{
    TQuery q;
    q.SetDatabaseName(DataBase);
    q.SQL().SetText(QStringLiteral("select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual"));
    q.Open();
    // The value is read as an integer and wrapped in a QVariant.
    return QVariant(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

QDateTime DataHoraServidor()
{
    TQuery q;
    q.SetDatabaseName(DataBase);
    // Quoting keeps the mixed-case name Data, which FieldByName then finds.
    q.SQL().SetText(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

void LimpaClausulaIn(int chave)
{
    TQuery q;
    q.SetDatabaseName(DataBase);
    q.SQL().SetText(QStringLiteral("DELETE ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
    q.ExecSQL();
}
