/*
 * Keeps a session's per-statement clock. beginStatement clears the cached SYSDATE and the ROWNUM
 * counters, and now reads the clock_offset setting once per statement and caches the result.
 * forReaders hands that same value to a copy that has no connection.
 */
#include "server/Session.h"

#include "server/SqliteUtil.h"
#include "server/Storage.h"

namespace orvex::server {

void Session::beginStatement()
{
    m_statementNow = QDateTime();
    rownums.clear();
}

QDateTime Session::now()
{
    if (!m_statementNow.isValid()) {
        qint64 offset = 0;
        if (db) {
            Internal internal(*this);
            // Internal lets this read of the server's own setting past the session's role check.
            SqliteStatement st(db, QStringLiteral("SELECT VALUE FROM main.orvex_settings WHERE NAME = 'clock_offset'"));
            if (st.step())
                offset = st.value(0).toLongLong();
        }
        // A setting out of range (written by hand) is held to the range.
        offset = qBound(-MaxClockOffset, offset, MaxClockOffset);
        QDateTime t = QDateTime::currentDateTime().addSecs(offset);
        // Cuts to whole seconds: 10:15:30.750 becomes 10:15:30.
        t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
        m_statementNow = t;
    }
    return m_statementNow;
}

Session Session::forReaders()
{
    Session copy;
    copy.user = user;
    copy.roleEnabled = roleEnabled;
    copy.owner = owner;
    copy.dateFormat = dateFormat;
    copy.empresa = empresa;
    copy.m_statementNow = now();
    return copy;
}

} // namespace orvex::server
