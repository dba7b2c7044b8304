#pragma once

#include <QString>
#include <QStringList>

// Starts the office programs this platform has, to view a workbook or to
// write one through the office suite. Programs are found by fixed names on
// the search path and started directly with their arguments as a list (never
// through a shell); file names are passed as absolute paths or file URLs, so
// no name can be taken for an option.
//
//  - Desktop application: the application the desktop opens a file with
//    ("xdg-mime query filetype" / "xdg-mime query default"), started with
//    "xdg-open".
//  - Office suite: LibreOffice's "soffice", to open a document in a new
//    window, or without any window ("--headless --convert-to") to save a
//    workbook in the format that a file name's extension asks for.
//
// One bridge serves the module (OfficeBridge()); tests point its search path
// at folders of their own.
class TOfficeBridge
{
public:
    TOfficeBridge();

    // Folders searched for the programs; empty: the folders of PATH and then
    // the usual installation folders of the office suite.
    const QStringList &SearchPaths() const { return m_searchPaths; }
    void SetSearchPaths(const QStringList &paths) { m_searchPaths = paths; }

    // How long the office suite may take to save a workbook. The desktop's
    // type queries get a few seconds (QueryTimeoutMs).
    static constexpr int QueryTimeoutMs = 10000;
    int TimeoutMs() const { return m_timeoutMs; }
    void SetTimeoutMs(int ms) { m_timeoutMs = ms; }

    // The full path of a program, empty when it is not found.
    QString FindProgram(const QString &name) const;

    // Opens a file with the desktop's application for its type. Returns the
    // application's desktop entry, or an empty text when the desktop tools
    // are missing, no application is registered for the type or the
    // application could not be started.
    QString OpenWithDesktop(const QString &file) const;

    // Opens a file in a new window of the office suite. Returns the process
    // id of the program started, or 0 when the suite is missing or could not
    // be started.
    qint64 OpenWithOfficeSuite(const QString &file) const;

    // True when the office suite can be started.
    bool HasOfficeSuite() const { return !FindProgram(QStringLiteral("soffice")).isEmpty(); }

    // Has the office suite, without any window, save the workbook `source`
    // as `target` in the format that the target's extension names ("xlsx",
    // "ods", "csv"...; a missing or unusual extension gives xlsx), replacing
    // the target. Throws an Exception when the suite is missing, fails or
    // writes nothing.
    void SaveWorkbookAs(const QString &source, const QString &target) const;

    // The format a target file name asks the suite for (its extension when
    // that is made of letters and digits only, else "xlsx").
    static QString FormatOf(const QString &target);

    // A local file as a URL, as the office suite takes documents.
    static QString FileUrl(const QString &file);

private:
    // Runs a short program to its end; returns its standard output, or a
    // null text when it could not start, failed or ran out of time.
    QString RunToEnd(const QString &program, const QStringList &arguments) const;

    QStringList m_searchPaths;
    int m_timeoutMs = 120000;
};

// The module's bridge.
TOfficeBridge &OfficeBridge();
