#include "framework/TExportRows.h"

#include "platform/db/TQuery.h"

TExportRows::TExportRows(TQuery &query, TStart start) : m_query(&query)
{
    // A query that let its first rows go (a report walked it) is read again
    // through a copy, like one not read to its end.
    const bool inPlace = !query.Active() || (query.AllFetched() && !query.UniDirectional() && !query.RowsReleased())
                         || (start == FromCurrent && query.UniDirectional());
    if (inPlace) {
        if (start == FromFirst)
            query.First();
        return;
    }
    m_copy = query.CopyStatement();
    m_copy->SetUniDirectional(true);
    m_copy->Open();
    if (start == FromCurrent)
        m_copy->MoveBy(query.RecNo() - 1);
    m_query = m_copy.get();
}

TExportRows::~TExportRows() = default;
