#pragma once

#include "server/DateTextCache.h"
#include "server/Plan.h"

#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace orvex::server {

class Connection;
class OrvexDriver;
class SqlError;
struct SqlStatement;

// One statement of the QORVEX driver. The statement text is translated when
// it runs (for the types of the values bound to it); a query's rows stream
// from SQLite as they are fetched. A scrollable result keeps the rows read
// so far; a forward-only one keeps only the current row.
class OrvexResult : public QSqlResult
{
public:
    explicit OrvexResult(const OrvexDriver *driver);
    ~OrvexResult() override;

    // Ends the statement (the connection is closing).
    void detach();

protected:
    bool prepare(const QString &query) override;
    bool exec() override;
    bool reset(const QString &query) override;
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;
    QVariant handle() const override;
    void bindValue(int pos, const QVariant &value, QSql::ParamType type) override;
    void bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType type) override;

private:
    Connection *connection() const;
    void finalize();
    void releaseStatement(sqlite3_stmt *st);
    void clearRows();
    bool fail(const SqlError &error, int type);
    void run(const Plan &plan, const std::vector<QVariant> &values);
    static std::vector<QVariant> withZones(const Plan &plan, std::vector<QVariant> values);
    // A SQLite statement lent by the connection's cache, given back when it goes.
    struct StatementRelease
    {
        OrvexResult *result;
        void operator()(sqlite3_stmt *st) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementRelease>;

    void resetState();
    void runStep(const QString &sql, const std::vector<QVariant> &values, bool keepOpen);
    void runProcedure(const Plan &plan, const std::vector<QVariant> &values);
    QVariant evaluate(const QString &sql, SqlType type, const std::vector<QVariant> &values);
    StatementPtr prepareStep(const QString &sql, const std::vector<QVariant> &values);
    bool stepRow(); // reads the next row into m_current; false at the end
    bool fetchForward(int i);
    QVariant columnValue(int column) const;
    void buildRecord();

    QString m_text;
    std::shared_ptr<const void> m_parsed; // Connection::Parsed
    std::shared_ptr<const Plan> m_plan;
    StatementPtr m_stmt{nullptr, StatementRelease{this}}; // the running query's statement, lent by the cache
    bool m_done = true;
    bool m_pending = false; // the first row was read by exec
    bool m_started = false; // a step of the statement began to run
    std::vector<QVariant> m_current;
    std::vector<std::vector<QVariant>> m_rows; // scrollable results
    int m_rowsRead = 0;
    int m_affected = -1;
    QSqlRecord m_record;
    std::vector<SqlType> m_types;
    mutable DateTextCache m_dates; // the DATE columns' last texts and values
    std::vector<bool> m_boundSlots; // the slots of boundValues() the program bound (until the next prepare)
    std::vector<qsizetype> m_slotOf; // the slot of boundValues() of each parameter of the running statement
};

} // namespace orvex::server
