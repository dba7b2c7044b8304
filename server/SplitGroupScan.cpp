/*
 * Serves the orvex_split virtual table, through which a statement reads a grouped inline view that
 * the connection has chosen to split. filter finds the view by the number given as the first
 * argument. When the reader pool holds the write lock, computeInParts cuts the grouping column's
 * range into one slice per reader, reads each slice on its own thread and joins the rows.
 * Otherwise, or when that gives nothing, computeWhole runs the view on the session's connection.
 * The rows are kept in memory as cells, which next, eof and column then walk.
 */
#include "server/SplitGroupScan.h"

#include "platform/core/OrvexLog.h"
#include "server/Connection.h"
#include "server/ReaderPool.h"
#include "server/SqlError.h"
#include "server/SqliteUtil.h"

#include <QByteArray>
#include <memory>
#include <new>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace orvex::server {

namespace {

// One value of a row of the view, as SQLite gave it.
struct Cell
{
    // One of SQLite's storage classes; only the field that matches it is filled, and NULL leaves
    // all of them empty.
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // text (UTF-8) or blob
};

struct Rows
{
    int columns = 0;
    std::vector<Cell> cells;

    // Cells are stored row after row: 3 columns and 12 cells hold 4 rows, and no columns reads as
    // no rows.
    qsizetype count() const { return columns ? qsizetype(cells.size()) / columns : 0; }
};

struct StatementDeleter
{
    void operator()(sqlite3_stmt *st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Reads every row of a statement; throws SqlError with SQLite's message.
void readRows(sqlite3_stmt *st, Rows &rows)
{
    rows.columns = sqlite3_column_count(st);
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            throw SqlError::fromSqlite(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))));
        for (int i = 0; i < rows.columns; ++i) {
            Cell cell;
            cell.type = sqlite3_column_type(st, i);
            switch (cell.type) {
            case SQLITE_INTEGER: cell.integer = sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: cell.real = sqlite3_column_double(st, i); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void *data = cell.type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(st, i))
                                                            : sqlite3_column_blob(st, i);
                // The bytes are copied at once because SQLite's pointer is valid only until the
                // next step.
                cell.bytes = QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(st, i));
                break;
            }
            default: break;
            }
            rows.cells.push_back(std::move(cell));
        }
    }
}

// The statement's parameters the view uses, bound as the statement bound them.
void bindArgs(sqlite3_stmt *st, const SplitGroup &g, sqlite3_value **args, int count)
{
    // Argument j binds the statement parameter numbered g.params[j]: params {2, 5} with arguments
    // a and b bind ?2 to a and ?5 to b. A number beyond what the part's SQL holds is skipped.
    for (int j = 0; j < count && j < int(g.params.size()); ++j) {
        if (g.params[j] <= sqlite3_bind_parameter_count(st))
            sqlite3_bind_value(st, g.params[j], args[j]);
    }
}

Statement prepare(sqlite3 *db, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw SqlError::fromSqlite(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return Statement(st);
}

// The view whole, on the session's connection.
Rows computeWhole(Connection &c, const SplitGroup &g, sqlite3_value **args, int count)
{
    // acquireStatement is paired with releaseStatement on every path, including the catch.
    sqlite3_stmt *st = c.acquireStatement(g.wholeSql());
    Rows rows;
    try {
        bindArgs(st, g, args, count);
        readRows(st, rows);
    } catch (...) {
        c.releaseStatement(st);
        throw;
    }
    c.releaseStatement(st);
    return rows;
}

// The limits between the parts: parts - 1 values of the grouping column,
// evenly spaced between its least and greatest value, in exact integer
// arithmetic. None when the table is empty, its values too few to share
// out, or the least or greatest is no whole number within 64 bits (a real
// or a text): then the view is computed whole. Whole numbers make the
// ranges exact; reals between them still fall in exactly one range.
std::vector<qint64> bounds(Connection &c, const SplitGroup &g, int parts)
{
    const Statement range = prepare(c.db(), QStringLiteral("SELECT min(%1), max(%1) FROM %2.%3 AS %4")
                                                .arg(g.column, sqliteQuoteName(g.schema), sqliteQuoteName(g.table),
                                                     sqliteQuoteName(g.alias)));
    if (sqlite3_step(range.get()) != SQLITE_ROW || sqlite3_column_type(range.get(), 0) != SQLITE_INTEGER
        || sqlite3_column_type(range.get(), 1) != SQLITE_INTEGER)
        return {};
    // 128-bit arithmetic keeps span * j from overflowing when the values reach the ends of the
    // 64-bit range.
    const __int128 lo = sqlite3_column_int64(range.get(), 0);
    const __int128 span = __int128(sqlite3_column_int64(range.get(), 1)) - lo;
    // Example: lo 0, hi 3 and 4 parts would give limits 0, 1 and 2 and an empty first range, so a
    // span smaller than parts is not split.
    if (span < parts)
        return {};
    std::vector<qint64> limits;
    for (int j = 1; j < parts; ++j)
        limits.push_back(qint64(lo + span * j / parts)); // between lo and hi: always fits
    return limits;
}

// The view in parts on the reader connections, or nothing when it cannot
// be shared out (then the caller computes it whole).
std::optional<Rows> computeInParts(Connection &c, ReaderPool &pool, const SplitGroup &g, sqlite3_value **args,
                                   int count)
{
    const int parts = c.readerCount();
    const std::vector<qint64> limits = bounds(c, g, parts);
    if (limits.empty()) {
        qCDebug(orvexSplit) << "no limits for" << parts << "parts, one scan reads the rows";
        return std::nullopt;
    }
    // The write lock that filter found held is still held here, so every reader starts on the
    // state the session's statement sees.
    const std::vector<sqlite3 *> readers = pool.beginReads(parts);
    // Every reader has begun its read: other writers may go on.
    pool.releaseWriters();

    struct Part
    {
        Statement nulls; // the group of NULL keys, read first
        Statement range;
        Rows rows;
        Rows nullRows;
        QString error;
    };
    std::vector<Part> work(static_cast<size_t>(parts));
    try {
        for (int i = 0; i < parts; ++i) {
            QString condition;
            // The outer ranges are open-ended. With limits 25 and 50 the conditions are col < 25,
            // col >= 25 AND col < 50, and col >= 50.
            if (i == 0)
                condition = QStringLiteral("%1 < :orvex_hi").arg(g.column);
            else if (i == parts - 1)
                condition = QStringLiteral("%1 >= :orvex_lo").arg(g.column);
            else
                condition = QStringLiteral("%1 >= :orvex_lo AND %1 < :orvex_hi").arg(g.column);
            Part &p = work[size_t(i)];
            p.range = prepare(readers[size_t(i)], g.partSql(condition));
            bindArgs(p.range.get(), g, args, count);
            if (i > 0)
                sqlite3_bind_int64(p.range.get(), sqlite3_bind_parameter_index(p.range.get(), ":orvex_lo"),
                                   limits[size_t(i) - 1]);
            if (i < parts - 1)
                sqlite3_bind_int64(p.range.get(), sqlite3_bind_parameter_index(p.range.get(), ":orvex_hi"),
                                   limits[size_t(i)]);
            // NULL keys fall in no range; reader 0 also reads their group, and those rows go first
            // in the result.
            if (i == 0) {
                p.nulls = prepare(readers[0], g.partSql(QStringLiteral("%1 IS NULL").arg(g.column)));
                bindArgs(p.nulls.get(), g, args, count);
            }
        }
    } catch (const SqlError &e) {
        // A part that cannot be prepared ends all the reads; nullopt makes filter compute the view
        // whole.
        qCInfo(orvexSplit).noquote() << "split scan not prepared, one scan reads the rows:" << e.fullText();
        pool.endReads();
        return std::nullopt;
    }
    {
        // A jthread joins in its destructor, so leaving this block waits for every part. Each
        // thread writes only its own Part, so no lock is needed.
        std::vector<std::jthread> threads;
        for (Part &p : work) {
            threads.emplace_back([&p] {
                try {
                    if (p.nulls)
                        readRows(p.nulls.get(), p.nullRows);
                    readRows(p.range.get(), p.rows);
                } catch (const SqlError &e) {
                    // Errors are caught inside the thread, since an exception leaving a thread
                    // function ends the process; the message is looked at after the join.
                    p.error = e.fullText();
                } catch (const std::exception &e) {
                    p.error = QString::fromUtf8(e.what());
                }
            });
        }
    } // the threads end here
    work.front().nulls.reset();
    for (Part &p : work)
        p.range.reset();
    pool.endReads();
    // The NULL group starts the result, followed by each range in ascending order, which keeps the
    // view's row order.
    Rows all = std::move(work.front().nullRows);
    for (Part &p : work) {
        // One failed part discards the whole result, since a partial set would lack that part's
        // groups.
        if (!p.error.isEmpty()) {
            qCInfo(orvexSplit).noquote() << "a part of the split scan failed, one scan reads the rows:" << p.error;
            return std::nullopt;
        }
        all.columns = p.rows.columns;
        all.cells.insert(all.cells.end(), std::make_move_iterator(p.rows.cells.begin()),
                         std::make_move_iterator(p.rows.cells.end()));
    }
    c.countSplitRun();
    return all;
}

// ------------------------------------------------------------ virtual table

struct Table : sqlite3_vtab
{
    Connection *connection = nullptr;
};

struct Cursor : sqlite3_vtab_cursor
{
    Rows rows;
    qsizetype row = 0;
};

int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **)
{
    // Declares MaxColumns value columns c0 and up, then a hidden n for the view's number and p1
    // and up for its parameters. A call such as orvex_split(7, ?2) fills n and p1 in that order.
    QByteArray ddl = "CREATE TABLE x(";
    for (int i = 0; i < SplitGroupScan::MaxColumns; ++i)
        ddl += "c" + QByteArray::number(i) + ", ";
    ddl += "n HIDDEN";
    for (int i = 1; i <= SplitGroupScan::MaxParams; ++i)
        ddl += ", p" + QByteArray::number(i) + " HIDDEN";
    ddl += ")";
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto *table = new (std::nothrow) Table;
    if (!table)
        return SQLITE_NOMEM;
    // aux is the Connection handed to sqlite3_create_module_v2 in install, so each table instance
    // reaches back to its connection.
    table->connection = static_cast<Connection *>(aux);
    *out = table; // owned by SQLite until disconnect
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *vtab)
{
    delete static_cast<Table *>(vtab);
    return SQLITE_OK;
}

// Needs the view's number; takes the parameters p1..pk given with it.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    int number = -1;
    int params[SplitGroupScan::MaxParams];
    std::fill(std::begin(params), std::end(params), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        // Only equality on the hidden columns matters: the value columns have indexes below
        // MaxColumns, column MaxColumns is n, and column MaxColumns + k is pk.
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < SplitGroupScan::MaxColumns)
            continue;
        if (c.iColumn == SplitGroupScan::MaxColumns)
            number = i;
        else
            params[c.iColumn - SplitGroupScan::MaxColumns - 1] = i;
    }
    // Without the number there is no view to read, so this plan is refused.
    if (number < 0)
        return SQLITE_CONSTRAINT;
    info->aConstraintUsage[number].argvIndex = 1;
    info->aConstraintUsage[number].omit = 1;
    int given = 0;
    // Parameters pass only as an unbroken run from p1: given p1, p2 and p4, only p1 and p2 reach
    // filter. The number arrives as argv[0] and pk as argv[k].
    while (given < SplitGroupScan::MaxParams && params[given] >= 0) {
        info->aConstraintUsage[params[given]].argvIndex = given + 2;
        info->aConstraintUsage[params[given]].omit = 1;
        ++given;
    }
    info->idxNum = given;
    // The view is read once, whole: cheaper as the outer loop than repeated.
    info->estimatedCost = 1e6;
    info->estimatedRows = 100000;
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    auto *cursor = new (std::nothrow) Cursor;
    if (!cursor)
        return SQLITE_NOMEM;
    *out = cursor; // owned by SQLite until close
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete static_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *base, int, const char *, int argc, sqlite3_value **argv)
{
    auto *cursor = static_cast<Cursor *>(base);
    auto *table = static_cast<Table *>(base->pVtab);
    Connection &c = *table->connection;
    cursor->rows = Rows();
    cursor->row = 0;
    const auto fail = [&](const QString &message) {
        // fail also calls endSplitHold, as the normal path does, so no error path skips it.
        c.endSplitHold();
        sqlite3_free(base->pVtab->zErrMsg);
        // The message goes into memory from sqlite3_mprintf, and the earlier one is freed, because
        // SQLite frees zErrMsg with sqlite3_free.
        base->pVtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
        return SQLITE_ERROR;
    };
    try {
        // holder keeps the Plan that g points into alive while the rows are read.
        std::shared_ptr<const Plan> holder;
        const SplitGroup *g = argc > 0 ? c.splitGroup(sqlite3_value_int(argv[0]), &holder) : nullptr;
        if (!g)
            throw SqlError(QStringLiteral("ORA-00942"), QStringLiteral("table or view does not exist"));
        ReaderPool *pool = c.readers();
        std::optional<Rows> rows;
        if (pool && pool->writersHeld()) {
            try {
                rows = computeInParts(c, *pool, *g, argv + 1, argc - 1);
            } catch (const SqlError &) {
                pool->endReads(); // the view is then computed whole, as SQLite would
            }
        }
        c.endSplitHold();
        cursor->rows = rows ? std::move(*rows) : computeWhole(c, *g, argv + 1, argc - 1);
    } catch (const SqlError &e) {
        return fail(e.fullText());
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    } catch (...) { // nothing may leave for SQLite's C code
        return fail(QStringLiteral("ORA-00600: internal error"));
    }
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *base)
{
    ++static_cast<Cursor *>(base)->row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *base)
{
    const auto *cursor = static_cast<Cursor *>(base);
    return cursor->row >= cursor->rows.count();
}

int column(sqlite3_vtab_cursor *base, sqlite3_context *ctx, int i)
{
    const auto *cursor = static_cast<Cursor *>(base);
    // Columns past the view's width read as NULL; viewSql selects only the first g.columns.size()
    // of them.
    if (i >= cursor->rows.columns) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    const Cell &cell = cursor->rows.cells[size_t(cursor->row * cursor->rows.columns + i)];
    switch (cell.type) {
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, cell.integer); break;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, cell.real); break;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since a later filter replaces the cursor's
    // rows.
    case SQLITE_TEXT: sqlite3_result_text(ctx, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_result_blob(ctx, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_result_null(ctx); break;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *base, sqlite_int64 *out)
{
    *out = static_cast<Cursor *>(base)->row;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = nullptr; // eponymous only: no CREATE VIRTUAL TABLE
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xOpen = openCursor;
    m.xClose = closeCursor;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

const sqlite3_module Module = makeModule();

} // namespace

void SplitGroupScan::install(sqlite3 *db, Connection *connection)
{
    // The connection pointer becomes the aux argument that connect receives; no destructor is
    // passed, so SQLite never frees it.
    sqlite3_create_module_v2(db, SplitScanName, &Module, connection, nullptr);
}

QString SplitGroupScan::viewSql(const SplitGroup &g)
{
    QStringList items;
    for (qsizetype i = 0; i < g.columns.size(); ++i)
        items << QStringLiteral("\"c%1\" AS %2").arg(i).arg(sqliteQuoteName(g.columns[i]));
    QStringList args{QString::number(g.id)};
    for (int n : g.params)
        args << QStringLiteral("?%1").arg(n);
    return QStringLiteral("(SELECT %1 FROM %2(%3)) AS %4")
        .arg(items.join(QStringLiteral(", ")), sqliteQuoteName(QLatin1String(SplitScanName)),
             args.join(QStringLiteral(", ")), sqliteQuoteName(g.viewAlias));
}

} // namespace orvex::server
