#pragma once

#include "host/ReportOptions.h"

#include <QStringList>

class TppReport;

// The traceability report without a window: the report form of the screen
// is created (not shown), its filter fields are filled and left in the order
// a user would fill them, and its run is started as the preview button
// would, except that the report goes to a file. Needs the module loaded and
// attached to the session (orvex::module::Load and DBSync).
class BatchReport
{
public:
    struct Result
    {
        // The warnings of the checks or of the run ("Atenção! ..."); when
        // there are any, nothing was written.
        QStringList warnings;
        int pages = 0;
        // Seconds spent laying the pages out (the queries included) and
        // writing the file.
        double generationSeconds = 0;
        double writeSeconds = 0;
    };

    // Throws HostError when the company is not one the user may report on,
    // and passes on database and file errors. With ToFile false the report
    // goes to the module's preview window instead, as the preview button
    // sends it (benchmarks).
    static Result Run(const ReportOptions &options, bool toFile = true);

    // Writes the report, set up by the run, in the options' format: the
    // pages generated and the times, into result.
    static void Write(TppReport &report, const QString &fileName, ReportOptions::Format format, Result &result);
};
