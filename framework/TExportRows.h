#pragma once

#include <memory>

class TQuery;

// The records an export writes, read so that memory stays flat whatever the
// number of rows. A query that is closed, that already holds its whole
// result, or (from the current record) that is forward-only itself is walked
// in place, as it always was. Any other query is run again as a private
// forward-only copy (same statement, parameter values and field settings,
// TQuery::CopyStatement) positioned on the record the walk starts from; the
// caller's query is then not moved and reads no further rows.
//
// The copy runs the statement a second time: rows the database changed since
// the caller's query was opened show as they are now.
class TExportRows
{
public:
    enum TStart { FromFirst, FromCurrent };

    // Opens the copy when one is needed (database errors are thrown).
    TExportRows(TQuery &query, TStart start);
    ~TExportRows();
    TExportRows(const TExportRows &) = delete;
    TExportRows &operator=(const TExportRows &) = delete;

    // The query to walk with Eof()/Next(): the caller's or the copy, on the
    // record the walk starts from (the caller's own query is moved to its
    // first record only for FromFirst).
    TQuery &Query() { return *m_query; }
    bool IsCopy() const { return m_copy != nullptr; }

private:
    std::unique_ptr<TQuery> m_copy;
    TQuery *m_query;
};
