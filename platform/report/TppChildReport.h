#pragma once

#include "platform/report/TppCustomReport.h"

// The report printed by a sub-report: title, detail, summary bands and groups
// of its own over its own pipeline, in the page space of its parent (page
// header and footer bands of a child report are not printed).
class TppChildReport : public TppCustomReport
{
    Q_OBJECT
public:
    explicit TppChildReport(QObject *parent = nullptr);
    ~TppChildReport() override;
};
