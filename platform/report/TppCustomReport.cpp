/*
 * Builds each report with its five fixed bands as QObject children, which are deleted along with
 * the report. Groups are added later, also as children, and are listed in the order they are
 * added.
 */
#include "platform/report/TppCustomReport.h"

#include "platform/report/TppDataPipeline.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppSummaryBand.h"
#include "platform/report/TppTitleBand.h"

TppCustomReport::TppCustomReport(QObject *parent)
    : QObject(parent),
      m_title(new TppTitleBand(this)),
      m_header(new TppHeaderBand(this)),
      m_detail(new TppDetailBand(this)),
      m_footer(new TppFooterBand(this)),
      m_summary(new TppSummaryBand(this))
{
}

TppCustomReport::~TppCustomReport() = default;

TppGroup *TppCustomReport::AddGroup(const QString &breakName)
{
    auto *group = new TppGroup(this, breakName);
    // Appended last, so it nests inside every earlier group.
    m_groups.push_back(group);
    return group;
}
