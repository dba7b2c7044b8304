#pragma once

#include "platform/core/TStrings.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/TField.h"
#include "platform/db/TParams.h"
#include "platform/db/TRowValues.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
class TDatabase;

// A statement run on the database named by DatabaseName() (found among the
// live TDatabase objects, case-insensitively; opening a query connects that
// database when it is not connected yet).
//
// The statement is a list of lines with named parameters (":name"). Open()
// runs a statement that returns rows and leaves the query on its first row;
// ExecSQL() runs any other statement. Rows stream from the driver: the query
// keeps the rows read so far, Next() reads one more when needed, so opening a
// very large result is immediate. Prior(), First() and SetRecNo() move over
// the rows already read. Database errors are thrown as EDatabaseError with
// the server's message.
//
// A forward-only query (SetUniDirectional(true)) keeps only its current row,
// so walking a result of any size takes the memory of one row.
//
// Open() prepares the statement once: after Close() the query keeps it
// prepared, and opening again with new parameter values only binds and runs
// it (as Qt's prepared queries do), until the statement text, the database
// name or the database's connection changes.
//
// A TQuery lives on the stack or under a QObject parent; destroying it
// closes it.
class TQuery : public QObject
{
    Q_OBJECT

public:
    explicit TQuery(QObject *parent = nullptr);
    ~TQuery() override;

    void SetDatabaseName(const QString &name);
    const QString &DatabaseName() const { return m_databaseName; }
    // The database the query runs on: the one it is attached to while open,
    // otherwise the live database of that name (nullptr when none).
    TDatabase *Database() const;

    // The statement. Any change closes the query and renews the parameter
    // list (parameters whose name stays keep their values).
    TStrings &SQL() { return m_sql; }
    const TStrings &SQL() const { return m_sql; }

    TParams &Params();
    TParam &ParamByName(const QString &name);

    // Forward-only mode, set while the query is closed (EDatabaseError when
    // open). The query keeps only its current row: Next, MoveBy forward,
    // SetRecNo forward and Last work; First on row 1 does nothing. Going back
    // (Prior, a negative MoveBy, SetRecNo behind the current row, First once
    // past row 1) and reading rows without moving to them (FetchMore,
    // FetchAll, RecordCount) throw EDatabaseError: the rows are gone. Grids
    // need the default, cached mode.
    void SetUniDirectional(bool on);
    bool UniDirectional() const { return m_uniDirectional; }

    // A new, closed query that runs the same statement on the same database
    // with the same parameter values (those this query was opened with, when
    // it is open) and the same field labels, formats and visibility. Its mode
    // is the default; hooks and signal connections are not copied.
    std::unique_ptr<TQuery> CopyStatement();

    void Open();
    void ExecSQL();

    // The columns and rows of a result, kept to open a query on them again
    // without running its statement (see ReadResult, OpenResult).
    struct Result
    {
        std::vector<std::pair<QString, TFieldType>> columns;
        std::vector<QVariant> values; // row-major
    };
    // Reads the open query to its end and returns its columns and rows
    // (cached mode only; a forward-only query throws).
    Result ReadResult();
    // Opens the query on a result read before, as Open() followed by a read
    // to the end would leave it: fields, rows, events; no statement runs.
    void OpenResult(const Result &result);
    void Close();
    bool Active() const { return m_active; }
    void SetActive(bool active);
    // Rows changed by the last ExecSQL(), -1 when unknown.
    int RowsAffected() const { return m_rowsAffected; }

    void First();
    void Next();
    void Prior();
    void Last();
    // Moves by n rows (negative: backwards); returns how many rows it moved.
    int MoveBy(int n);
    bool Eof() const { return !m_active || m_eof; }
    bool Bof() const { return !m_active || m_bof; }
    bool IsEmpty() const;
    // 1-based number of the current row; 0 when closed or empty.
    int RecNo() const;
    // Moves to row n (1-based), reading up to it; a row past the end moves
    // to the last row.
    void SetRecNo(int n);
    // Number of rows; reads the whole result.
    int RecordCount();

    // Lets go of the rows read before row recNo (1-based; never the current
    // one), in cached mode: a report walking a large result once keeps only
    // the rows it may still go back to. Rows go in batches, so calling it on
    // every row costs little. Moving back to a row let go (and ReadResult)
    // throws EDatabaseError; reopening the query reads from the start again.
    void ReleaseRowsBefore(int recNo);
    // Some rows were let go.
    bool RowsReleased() const { return !m_uniDirectional && m_firstCached > 0; }
    // Rows held in memory.
    int HeldRows() const { return CachedRows(); }

    int FieldCount() const { return int(m_fields.size()); }
    TField &Fields(int i);
    // Throws EDatabaseError naming the field when there is none of that name.
    TField &FieldByName(const QString &name);
    TField *FindField(const QString &name);

    // Row cache, for grids: rows read so far, whether the result is read to
    // its end, reading up to n more rows without moving, and any cached value
    // (null for a row a forward-only query no longer holds).
    int FetchedCount() const;
    bool AllFetched() const { return !m_active || m_allFetched; }
    int FetchMore(int n);
    void FetchAll();
    QVariant Value(int row, int column) const;
    // Value of a column in the current row (null when the query is empty).
    QVariant CurrentValue(int column) const;

    // Called by TField when its label, format or visibility changes.
    void FieldSettingsChanged(const TField &field);
    // Lets go of the statement kept prepared while closed (see Open());
    // called by the database when its connection goes.
    void DropPrepared();

signals:
    void AfterOpen();
    void BeforeClose();
    void AfterClose();
    // The current row changed (also after Open).
    void AfterScroll();
    // Rows were added to the cache (by moving or by FetchMore/FetchAll).
    void RowsFetched();
    // A field's label, format or visibility changed.
    void FieldsChanged();

private:
    TDatabase &RequireDatabase();
    const SqlStatement &Statement();
    void BindParams(QSqlQuery &q, const SqlStatement &statement);
    std::unique_ptr<QSqlQuery> PrepareOn(TDatabase &db, const SqlStatement &statement);
    // Prepares (or takes the kept statement), binds and runs; throws.
    std::unique_ptr<QSqlQuery> Execute(TDatabase &db, const SqlStatement &statement);
    void CreateFields();
    bool FetchOne();
    void ScrollTo(int index);
    void ResetCursorState();
    int CachedRows() const;
    // Throws the error of an operation a forward-only query cannot do.
    [[noreturn]] static void RefuseUniDirectional();
    // Throws when row index was let go (ReleaseRowsBefore).
    void RequireHeld(int index) const;

    QString m_databaseName;
    TStrings m_sql;
    TParams m_params;
    std::optional<SqlStatement> m_statement;
    bool m_paramsStale = true;

    QPointer<TDatabase> m_database; // attached while open
    std::unique_ptr<QSqlQuery> m_query;
    // The statement of the last Open, kept prepared after Close for the next
    // Open of the same text on the same database (dropped when the text, the
    // database name or the connection changes).
    std::unique_ptr<QSqlQuery> m_prepared;
    QPointer<TDatabase> m_preparedOn;
    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, TFieldSettings> m_fieldSettings; // by upper-case field name

    std::vector<TParam> m_openedWith; // the parameter values of the open result

    // Row-major, FieldCount() values per row, from row m_firstCached on
    // (0 unless forward-only or rows were let go).
    TRowValues m_rows;
    int m_firstCached = 0;
    bool m_uniDirectional = false;
    int m_current = -1;
    bool m_active = false;
    bool m_allFetched = false;
    bool m_eof = true;
    bool m_bof = true;
    int m_rowsAffected = -1;
};
