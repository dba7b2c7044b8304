#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class TppBand;
#include "platform/report/TppDataPipeline.h"
class TppDetailBand;
class TppFooterBand;
class TppGroup;
class TppHeaderBand;
class TppSummaryBand;
class TppTitleBand;

// What the main report and a child report have in common: a pipeline, the
// title, header, detail, footer and summary bands, groups and a before-print
// event. A band with no height and no elements prints nothing.
class TppCustomReport : public QObject
{
    Q_OBJECT
public:
    explicit TppCustomReport(QObject *parent = nullptr);
    ~TppCustomReport() override;

    TppDataPipeline *DataPipeline() const { return m_pipeline; }
    void SetDataPipeline(TppDataPipeline *pipeline) { m_pipeline = pipeline; }

    TppTitleBand *TitleBand() const { return m_title; }
    TppHeaderBand *HeaderBand() const { return m_header; }
    TppDetailBand *DetailBand() const { return m_detail; }
    TppFooterBand *FooterBand() const { return m_footer; }
    TppSummaryBand *SummaryBand() const { return m_summary; }

    // Adds a group inside the groups added before (the first is the outermost).
    TppGroup *AddGroup(const QString &breakName);
    const std::vector<TppGroup *> &Groups() const { return m_groups; }

    // Runs when the report starts printing (a child report: each time its
    // sub-report prints).
    std::function<void()> BeforePrint;

private:
    QPointer<TppDataPipeline> m_pipeline;
    TppTitleBand *m_title;        // bands and groups are QObject children
    TppHeaderBand *m_header;
    TppDetailBand *m_detail;
    TppFooterBand *m_footer;
    TppSummaryBand *m_summary;
    std::vector<TppGroup *> m_groups;
};
