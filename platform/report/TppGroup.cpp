/*
 * Creates a group as a QObject child of its report, owning its header and footer bands as
 * children; Report casts the parent back.
 */
#include "platform/report/TppGroup.h"

#include "platform/report/TppCustomReport.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"

TppGroup::TppGroup(TppCustomReport *report, const QString &breakName)
    : QObject(report), m_breakName(breakName),
      m_header(new TppGroupHeaderBand(this)), m_footer(new TppGroupFooterBand(this))
{
}

TppGroup::~TppGroup() = default;

TppCustomReport *TppGroup::Report() const
{
    return qobject_cast<TppCustomReport *>(parent());
}
