#pragma once

#include <QObject>

class TppReport;

// A grouped report over synthetic rows, as the benchmark and the preview
// sample print it: page header with title, group header on a grey box, detail
// lines of text, numbers and dates, group footer with the group's count and
// sums (and, optionally, a small sub-report of origins), page footer with the
// print time and the page number. The report and its pipelines are children
// of `owner`.
TppReport *MakeSampleReport(QObject *owner, int rows, int groupSize, bool withSubReport);
