/*
 * Wraps SQLite's C API in owning objects that throw EDatabaseError on failure. SqliteDatabase
 * opens a connection in its constructor and closes it when destroyed. Its exec and scalar methods
 * each build a SqliteStatement for one statement, bind the values by position and step it.
 * SqliteStatement prepares in its constructor and finalizes in its destructor, and it turns every
 * return other than the expected code into an exception through failOn, which appends the
 * statement text. sqliteAttach puts the schema into the SQL as a quoted identifier and binds the
 * file name as a value.
 */
#include "server/SqliteUtil.h"

#include "platform/core/Exception.h"

#include <QUrl>
#include <sqlite3.h>

namespace orvex::server {

namespace {

// SQLite's message for the last failure on db, naming the statement (on one
// line, cut short) that failed.
[[noreturn]] void failOn(sqlite3 *db, const QString &sql, const char *message = nullptr)
{
    // An explicit message is used by SqliteDatabase::exec, whose error buffer is already freed by
    // then. simplified() collapses newlines and runs of spaces, and left(200) keeps at most 200
    // characters of the statement.
    throw EDatabaseError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(message ? message : sqlite3_errmsg(db)),
                                                      sql.simplified().left(200)));
}

} // namespace

QByteArray sqliteUri(const QString &path, bool create)
{
    QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    // With mode=rw, opening a missing file fails instead of making an empty one.
    uri += create ? "?mode=rwc" : "?mode=rw";
    return uri;
}

QString sqliteQuoteName(const QString &name)
{
    QString t = name;
    // For example, a"b becomes "a""b".
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void sqliteAttach(sqlite3 *db, const QString &schema, const QString &file)
{
    // An identifier cannot be a bound parameter, so the schema goes into the text quoted; only the
    // file travels as a value.
    SqliteStatement st(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(sqliteQuoteName(schema)));
    st.bind(1, file);
    st.step();
}

// ------------------------------------------------------------ SqliteStatement

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql, bool persistent) : m_db(db), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    // If preparing fails, the constructor throws, so the destructor never runs for this object.
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                           &m_stmt, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::fail() const
{
    failOn(m_db, m_sql);
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail();
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    // A null QVariant binds SQL NULL before its type is looked at, so a null Int becomes NULL, not
    // 0.
    if (value.isNull())
        return check(sqlite3_bind_null(m_stmt, index));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        // A Bool binds as the integer 0 or 1.
        return check(sqlite3_bind_int64(m_stmt, index, value.toLongLong()));
    case QMetaType::Double:
        return check(sqlite3_bind_double(m_stmt, index, value.toDouble()));
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b, and t below,
        // are locals that are gone once bind returns.
        return check(sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT));
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        return check(sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8));
    }
    }
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    // Element 0 of the list goes to parameter ?1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail() is [[noreturn]], so no value needs returning on this path.
    fail();
}

void SqliteStatement::execute()
{
    int rc;
    do
        rc = sqlite3_step(m_stmt);
    while (rc == SQLITE_ROW);
    // The reset comes before rc is checked, so the statement can take new bindings even after a
    // failed step.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        fail();
}

QVariant SqliteStatement::value(int column) const
{
    // The storage class of this row's value chooses the QVariant type, whatever the column was
    // declared as; SQLITE_TEXT takes the default branch.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        // qlonglong keeps integers beyond the range of int.
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_NULL:
        return {};
    default:
        // Text is read as UTF-8 using its byte length from sqlite3_column_bytes.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
}

// ------------------------------------------------------------- SqliteDatabase

SqliteDatabase::SqliteDatabase(const QString &file, int flags)
{
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed here;
        // the destructor will not run after the throw.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDatabaseError(QStringLiteral("cannot open '%1': %2").arg(file, message));
    }
}

SqliteDatabase::~SqliteDatabase()
{
    // close_v2 defers the real close until every statement of the connection is finalized.
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::exec(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the buffer is freed.
        const QByteArray message = error ? QByteArray(error) : QByteArray(sqlite3_errmsg(m_db));
        sqlite3_free(error);
        failOn(m_db, sql, message.constData());
    }
}

void SqliteDatabase::exec(const QString &sql, const QVariantList &values)
{
    SqliteStatement st(m_db, sql);
    st.bindAll(values);
    st.execute();
}

QVariant SqliteDatabase::scalar(const QString &sql, const QVariantList &values)
{
    SqliteStatement st(m_db, sql);
    st.bindAll(values);
    // No row gives an invalid QVariant; a row whose first column is NULL also gives a null
    // QVariant.
    if (!st.step())
        return {};
    return st.value(0);
}

} // namespace orvex::server
