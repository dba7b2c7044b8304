#pragma once

#include <QString>

// A temporary folder for the module's work files (a workbook being
// assembled, a conversion's output), removed with everything in it when the
// object goes. Made in the system's temporary folder as "orvex-report-"
// followed by six random characters.
//
// While the object lives its process holds a lock on a file inside the
// folder; the system drops the lock when the process ends, however it ends.
// RemoveAbandoned(), run when the module starts, removes the folders whose
// lock nobody holds any more: those of a process that was killed. A folder
// whose owner still runs, or that has no lock file yet (just being made), is
// left alone.
class TWorkFolder
{
public:
    TWorkFolder();
    ~TWorkFolder();
    TWorkFolder(const TWorkFolder &) = delete;
    TWorkFolder &operator=(const TWorkFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // Why the folder could not be made.
    const QString &errorString() const { return m_error; }
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;

    // Removes the abandoned work folders in `parent` (by default the
    // system's temporary folder); returns how many it removed.
    static int RemoveAbandoned(const QString &parent = QString());

    // The name's start of every work folder.
    static constexpr const char *Prefix = "orvex-report-";
    // The lock file inside a work folder.
    static constexpr const char *LockName = ".em-uso";

private:
    QString m_path;
    QString m_error;
    int m_lock = -1;
};
