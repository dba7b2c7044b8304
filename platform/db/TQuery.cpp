/*
 * Runs a parameterized statement through Qt SQL and exposes its result as a cursor over a row
 * cache. The statement text is parsed lazily into m_statement, and the parameter list is rebuilt
 * from its names when m_paramsStale is set. Open finds and connects the database, executes
 * (reusing the statement kept prepared by the last Close when it still fits), builds the fields
 * and reads the first row. Moves then pull rows on demand through FetchOne into m_rows, a flat
 * row-major cache that starts at row m_firstCached. Close hands the live QSqlQuery over as the
 * kept prepared one and registers it with the database, which calls DropPrepared when its
 * connection goes.
 */
#include "platform/db/TQuery.h"

#include "platform/core/Exception.h"
#include "platform/db/TDatabase.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

TQuery::TQuery(QObject *parent) : QObject(parent)
{
    // Closes before the text changes, so an open result never belongs to different text.
    m_sql.OnChanging = [this] { Close(); };
    m_sql.OnChange = [this] {
        // After a change, the parsed statement, the parameter list and any prepared statement are
        // stale. Params() rebuilds the list on its next call, keeping parameters whose names stay.
        m_statement.reset();
        m_paramsStale = true;
        DropPrepared();
    };
}

TQuery::~TQuery()
{
    Close();
    // Close may just have kept the statement prepared and registered it with the database.
    // DropPrepared then unregisters it, so the database holds no pointer to this destroyed query.
    DropPrepared();
}

void TQuery::SetDatabaseName(const QString &name)
{
    if (name == m_databaseName)
        return;
    // A statement prepared on the old database must not be reused on the new one.
    Close();
    DropPrepared();
    m_databaseName = name;
}

void TQuery::DropPrepared()
{
    // m_preparedOn is a QPointer, so a destroyed database leaves it null and there is nothing to
    // unregister.
    if (m_preparedOn)
        m_preparedOn->ForgetPrepared(this);
    m_preparedOn = nullptr;
    m_prepared.reset();
}

TDatabase *TQuery::Database() const
{
    if (m_active && m_database)
        return m_database;
    return TDatabase::Find(m_databaseName);
}

TDatabase &TQuery::RequireDatabase()
{
    TDatabase *db = TDatabase::Find(m_databaseName);
    if (!db)
        throw EDatabaseError(
            QStringLiteral("Banco de dados '%1' não encontrado").arg(m_databaseName));
    // Connecting happens lazily, on the first Open or ExecSQL.
    if (!db->Connected())
        db->Open();
    return *db;
}

const SqlStatement &TQuery::Statement()
{
    if (!m_statement)
        m_statement.emplace(m_sql.Join(QStringLiteral("\n")));
    return *m_statement;
}

TParams &TQuery::Params()
{
    if (m_paramsStale) {
        // Rebuild keeps the values of parameters whose names survive.
        m_params.Rebuild(Statement().Names());
        m_paramsStale = false;
    }
    return m_params;
}

TParam &TQuery::ParamByName(const QString &name)
{
    return Params().ParamByName(name);
}

void TQuery::SetUniDirectional(bool on)
{
    if (on == m_uniDirectional)
        return;
    // The mode decides how rows are cached, so it cannot change under an open result.
    if (m_active)
        throw EDatabaseError(QStringLiteral("Não é possível realizar esta operação em um conjunto de dados aberto"));
    m_uniDirectional = on;
}

void TQuery::RefuseUniDirectional()
{
    throw EDatabaseError(QStringLiteral("Operação não permitida em um conjunto de dados unidirecional"));
}

void TQuery::RequireHeld(int index) const
{
    // In forward-only mode m_firstCached tracks the single held row and is not a release mark, so
    // it is not checked here. Example: with m_firstCached 4096, index 100 throws and names row
    // 4097.
    if (!m_uniDirectional && index < m_firstCached)
        throw EDatabaseError(QStringLiteral("As linhas anteriores à linha %1 já foram liberadas").arg(m_firstCached + 1));
}

void TQuery::ReleaseRowsBefore(int recNo)
{
    // Rows go 4,096 at a time: each release copies the rows kept.
    constexpr int Batch = 4096;
    if (!m_active || m_uniDirectional || m_current < 0)
        return;
    // The current row is never let go. Example: with m_firstCached 0, recNo 5000 and the current
    // index 6000, keepFrom is 4999 and drop is 4999 (at least 4096), so indices 0 to 4998 go and
    // m_firstCached becomes 4999. With recNo 3000, drop is 2999 and nothing happens.
    const int keepFrom = std::min(recNo - 1, m_current);
    const int drop = keepFrom - m_firstCached;
    if (drop < Batch)
        return;
    const size_t n = size_t(FieldCount());
    TRowValues kept;
    for (size_t i = size_t(drop) * n; i < m_rows.Size(); ++i)
        kept.Append(m_rows[i]);
    m_rows = std::move(kept);
    m_firstCached = keepFrom;
}

std::unique_ptr<TQuery> TQuery::CopyStatement()
{
    auto copy = std::make_unique<TQuery>();
    copy->SetDatabaseName(m_databaseName);
    copy->m_sql.Assign(m_sql);
    TParams &params = copy->Params();
    // An open query copies the values it was opened with, since its parameters may have been
    // edited since. The copy's list comes from the same text, so every name is found.
    if (m_active) {
        for (const TParam &p : m_openedWith)
            params.ParamByName(p.Name()) = p;
    } else {
        TParams &mine = Params();
        for (int i = 0; i < mine.Count(); ++i)
            params.ParamByName(mine[i].Name()) = mine[i];
    }
    // Settings are copied, but the forward-only mode and signal connections are not.
    copy->m_fieldSettings = m_fieldSettings;
    return copy;
}

void TQuery::BindParams(QSqlQuery &q, const SqlStatement &statement)
{
    TParams &params = Params();
    for (int i = 0; i < params.Count(); ++i) {
        // Every parameter is checked before any is bound, so a statement with a missing value
        // never runs.
        if (!params[i].Bound())
            throw EDatabaseError(
                QStringLiteral("Nenhum valor para o parâmetro '%1'").arg(params[i].Name()));
    }
    // Binds position by position in the positional text, looking up the parameter named at each
    // position, so a name that occurs more than once is bound at each of its positions.
    const QStringList &occurrences = statement.Occurrences();
    for (int i = 0; i < occurrences.size(); ++i)
        q.bindValue(i, params.ParamByName(occurrences[i]).BindValue());
}

std::unique_ptr<QSqlQuery> TQuery::PrepareOn(TDatabase &db, const SqlStatement &statement)
{
    auto q = std::make_unique<QSqlQuery>(db.Connection());
    // Rows are cached by this class, so the driver need not keep them for scrolling.
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q->prepare(statement.PositionalSql()))
        throw EDatabaseError(db.StatementErrorText(q->lastError()));
    return q;
}

std::unique_ptr<QSqlQuery> TQuery::Execute(TDatabase &db, const SqlStatement &statement)
{
    std::unique_ptr<QSqlQuery> q;
    // The kept statement is reused only on the same database, with its connection open and the
    // same driver object; otherwise it belongs to a replaced connection.
    if (m_prepared && m_preparedOn == &db && db.Connection().isOpen()
        && m_prepared->driver() == db.Connection().driver())
        q = std::move(m_prepared);
    const bool reused = q != nullptr;
    // Unregisters either way: the kept statement is now in use or no longer wanted.
    DropPrepared();
    if (!q)
        q = PrepareOn(db, statement);
    BindParams(*q, statement);
    if (q->exec())
        return q;
    // Only a reused statement gets one more try; a freshly prepared one that fails reports the
    // server's error.
    if (reused) {
        // A connection the host closed and opened again leaves the kept
        // statement behind: prepare it once more before giving up.
        q = PrepareOn(db, statement);
        BindParams(*q, statement);
        if (q->exec())
            return q;
    }
    throw EDatabaseError(db.StatementErrorText(q->lastError()));
}

void TQuery::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TQuery::Open()
{
    if (m_active)
        return;
    TDatabase &db = RequireDatabase();
    const SqlStatement &statement = Statement();

    std::unique_ptr<QSqlQuery> q = Execute(db, statement);
    // Execute has already run the statement when this throws.
    if (!q->isSelect())
        throw EDatabaseError(QStringLiteral("A instrução não devolveu um conjunto de linhas"));

    // Records the parameters for CopyStatement.
    m_openedWith.clear();
    for (int i = 0; i < Params().Count(); ++i)
        m_openedWith.push_back(Params()[i]);
    m_query = std::move(q);
    // The query is marked active and attached before the try, so the Close in the handler finds it
    // open and undoes all of it, detach included.
    m_active = true;
    m_database = &db;
    db.AttachQuery(this);
    try {
        CreateFields();
        // Reading the first row leaves Open on row 1 and gives untyped columns a value to infer
        // from. On an empty result the value is null, its type is unknown, and the column stays
        // ftUnknown.
        FetchOne();
        // Columns the driver could not type take the type of their first value.
        for (auto &field : m_fields)
            if (field->DataType() == ftUnknown)
                field->SetDataType(
                    FieldTypeFromMetaType(Value(0, field->Index()).metaType().id()));
    } catch (...) {
        Close();
        throw;
    }
    ResetCursorState();
    emit AfterOpen();
    emit AfterScroll();
}

TQuery::Result TQuery::ReadResult()
{
    // Throws when rows were let go. A forward-only query throws inside FetchAll, through
    // FetchMore.
    RequireHeld(0);
    FetchAll();
    Result result;
    for (const auto &field : m_fields)
        result.columns.emplace_back(field->FieldName(), field->DataType());
    result.values = m_rows.ToVector();
    return result;
}

void TQuery::OpenResult(const Result &result)
{
    // Close does nothing on a closed query.
    if (m_active)
        Close();
    m_openedWith.clear();
    for (int i = 0; i < Params().Count(); ++i)
        m_openedWith.push_back(Params()[i]);
    m_fields.clear();
    for (const auto &[name, type] : result.columns) {
        auto field = std::make_unique<TField>(this, int(m_fields.size()), name, type);
        // Settings are looked up by upper-case name, as in CreateFields.
        const auto it = m_fieldSettings.constFind(name.toUpper());
        if (it != m_fieldSettings.constEnd())
            field->SetSettings(*it);
        m_fields.push_back(std::move(field));
    }
    m_rows.Assign(result.values);
    m_firstCached = 0;
    m_active = true;
    // With m_allFetched set, FetchOne returns before touching m_query, which stays null here.
    m_allFetched = true;
    ResetCursorState();
    emit AfterOpen();
    emit AfterScroll();
}

void TQuery::ExecSQL()
{
    TDatabase &db = RequireDatabase();
    const SqlStatement &statement = Statement();
    // Uses its own QSqlQuery, so ExecSQL leaves an open result, its cursor and the kept prepared
    // statement alone.
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(statement.PositionalSql()))
        throw EDatabaseError(db.StatementErrorText(q.lastError()));
    BindParams(q, statement);
    if (!q.exec())
        throw EDatabaseError(db.StatementErrorText(q.lastError()));
    // Qt reports -1 when the driver cannot tell.
    m_rowsAffected = q.numRowsAffected();
}

void TQuery::Close()
{
    if (!m_active)
        return;
    // Emitted while still active, so handlers can still read the fields and rows.
    emit BeforeClose();
    m_active = false;
    // The statement stays prepared for the next Open of the same text.
    if (m_query && m_database && m_database->Connection().isOpen()) {
        // finish releases the server's cursor but keeps the statement prepared.
        m_query->finish();
        m_prepared = std::move(m_query);
        m_preparedOn = m_database;
        // Registers the kept statement so the database can call DropPrepared when its connection
        // goes.
        m_database->KeepPrepared(this);
    }
    // When the connection is closed, the live statement is destroyed instead of kept.
    m_query.reset();
    m_fields.clear();
    m_rows.Release();
    m_firstCached = 0;
    m_openedWith.clear();
    m_current = -1;
    m_allFetched = false;
    m_eof = m_bof = true;
    if (m_database)
        m_database->DetachQuery(this);
    m_database = nullptr;
    emit AfterClose();
}

void TQuery::CreateFields()
{
    // The record lists the columns before any row is read.
    const QSqlRecord record = m_query->record();
    m_fields.clear();
    m_fields.reserve(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        auto field = std::make_unique<TField>(this, i, f.name(),
                                              FieldTypeFromMetaType(f.metaType().id()));
        const auto it = m_fieldSettings.constFind(f.name().toUpper());
        if (it != m_fieldSettings.constEnd())
            field->SetSettings(*it);
        m_fields.push_back(std::move(field));
    }
}

bool TQuery::FetchOne()
{
    if (!m_active || m_allFetched)
        return false;
    if (!m_query->next()) {
        // Set before anything can throw, so later calls return false instead of trying to read
        // again.
        m_allFetched = true;
        const QSqlError error = m_query->lastError();
        // The server's cursor is not needed any more.
        m_query->finish();
        // A result the driver ended because its connection was closed is not
        // the end of the rows: reading on would silently lose the rest.
        if (error.type() != QSqlError::NoError || !m_database->Connection().isOpen())
            throw EDatabaseError(m_database->StatementErrorText(error));
        return false;
    }
    if (m_uniDirectional) {
        // The new row takes the place of the one held.
        m_firstCached = FetchedCount();
        m_rows.Clear();
    }
    const int n = FieldCount();
    for (int i = 0; i < n; ++i)
        m_rows.Append(m_query->value(i));
    return true;
}

int TQuery::CachedRows() const
{
    const int n = FieldCount();
    // Guards against dividing by zero for a result with no columns.
    return n == 0 ? 0 : int(m_rows.Size() / size_t(n));
}

int TQuery::FetchedCount() const
{
    return m_firstCached + CachedRows();
}

int TQuery::FetchMore(int n)
{
    // A closed forward-only query is not refused, because FetchOne returns false there anyway.
    if (m_uniDirectional && m_active)
        RefuseUniDirectional();
    int read = 0;
    try {
        while (read < n && FetchOne())
            ++read;
    } catch (...) {
        // The rows read before the error stay and are announced.
        if (read > 0)
            emit RowsFetched();
        throw;
    }
    if (read > 0)
        emit RowsFetched();
    return read;
}

void TQuery::FetchAll()
{
    // INT_MAX rows means reading until the end.
    FetchMore(std::numeric_limits<int>::max());
}

QVariant TQuery::Value(int row, int column) const
{
    const int n = FieldCount();
    // Example: with 3 columns and m_firstCached 2, row 4 column 1 reads m_rows[(4-2)*3+1] =
    // m_rows[7].
    if (row < m_firstCached || column < 0 || column >= n || row >= FetchedCount())
        return QVariant();
    return m_rows[size_t(row - m_firstCached) * size_t(n) + size_t(column)];
}

QVariant TQuery::CurrentValue(int column) const
{
    return Value(m_current, column);
}

void TQuery::ResetCursorState()
{
    // After Open the current row is row 0, or -1 when nothing was read.
    m_current = FetchedCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_current < 0;
}

void TQuery::ScrollTo(int index)
{
    // No AfterScroll when the row does not change.
    if (index == m_current)
        return;
    m_current = index;
    emit AfterScroll();
}

bool TQuery::IsEmpty() const
{
    return !m_active || FetchedCount() == 0;
}

int TQuery::RecNo() const
{
    return m_active && m_current >= 0 ? m_current + 1 : 0;
}

void TQuery::First()
{
    if (!m_active)
        return;
    // On row 0 a forward-only query has nothing to go back to, so First is allowed there.
    if (m_uniDirectional && m_current > 0)
        RefuseUniDirectional();
    RequireHeld(0);
    m_bof = true;
    m_eof = IsEmpty();
    if (!IsEmpty())
        ScrollTo(0);
}

void TQuery::Next()
{
    MoveBy(1);
}

void TQuery::Prior()
{
    MoveBy(-1);
}

void TQuery::Last()
{
    if (!m_active)
        return;
    // Draining with FetchOne keeps only the final row; FetchAll would refuse in this mode.
    if (m_uniDirectional) {
        // Reads to the end keeping the last row only.
        const int before = FetchedCount();
        while (FetchOne()) {
        }
        if (FetchedCount() > before)
            emit RowsFetched();
    } else {
        FetchAll();
    }
    // After Last, Eof is true even though the cursor is on a row; Bof is true only when the result
    // is empty.
    m_eof = true;
    m_bof = IsEmpty();
    if (!IsEmpty())
        ScrollTo(FetchedCount() - 1);
}

int TQuery::MoveBy(int n)
{
    if (!m_active || IsEmpty() || n == 0)
        return 0;
    int target = m_current;
    if (n > 0) {
        const int before = FetchedCount();
        // Read only as far as the target row.
        while (target < m_current + n && (target + 1 < FetchedCount() || FetchOne()))
            ++target;
        if (FetchedCount() > before)
            emit RowsFetched();
        m_bof = false;
        m_eof = target < m_current + n;
    } else {
        if (m_uniDirectional && m_current > 0)
            RefuseUniDirectional();
        // Clamped at row 0. Example: current 2, n -5 gives target 0; 0 > -3, so Bof is set and the
        // move is -2.
        target = qMax(0, m_current + n);
        RequireHeld(target);
        m_eof = false;
        m_bof = target > m_current + n;
    }
    const int moved = target - m_current;
    ScrollTo(target);
    return moved;
}

void TQuery::SetRecNo(int n)
{
    if (!m_active || IsEmpty())
        return;
    // Converts to a 0-based index; n of 1 or less means the first row.
    const int target = qMax(n, 1) - 1;
    if (m_uniDirectional) {
        if (target < m_current)
            RefuseUniDirectional();
        // A forward MoveBy reads row by row; past the end it stops on the last row.
        MoveBy(target - m_current);
        m_bof = m_eof = false;
        return;
    }
    RequireHeld(target);
    // Reads only the rows missing. Example: FetchedCount 10 and target 24 fetch 15 more; if only
    // 12 rows exist, the cursor lands on index 11.
    if (target >= FetchedCount())
        FetchMore(target + 1 - FetchedCount());
    m_bof = m_eof = false;
    ScrollTo(qMin(target, FetchedCount() - 1));
}

int TQuery::RecordCount()
{
    if (!m_active)
        return 0;
    if (m_uniDirectional)
        RefuseUniDirectional();
    FetchAll();
    return FetchedCount();
}

TField &TQuery::Fields(int i)
{
    if (i < 0 || i >= FieldCount())
        throw EDatabaseError(QStringLiteral("Índice de campo fora dos limites (%1)").arg(i));
    return *m_fields[size_t(i)];
}

TField *TQuery::FindField(const QString &name)
{
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TQuery::FieldByName(const QString &name)
{
    if (TField *f = FindField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

void TQuery::FieldSettingsChanged(const TField &field)
{
    // Stored by upper-case name, so a reopen whose column differs in case still gets its settings.
    m_fieldSettings.insert(field.FieldName().toUpper(), field.Settings());
    emit FieldsChanged();
}
