#pragma once

#include "platform/report/TppComponent.h"

class TppChildReport;

// A child report placed in a band or a region. It prints in the page space of
// the report holding it, over its own pipeline, going on over page breaks as
// needed; when its pipeline has no rows it prints nothing and takes no room.
class TppSubReport : public TppComponent
{
    Q_OBJECT
public:
    explicit TppSubReport(QObject *parent = nullptr);
    ~TppSubReport() override;

    TppChildReport *Report() const { return m_report; }

    bool IsFlow() const override { return true; }

private:
    TppChildReport *m_report;   // owned as a QObject child
};
