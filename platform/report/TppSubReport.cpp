/*
 * A sub-report owns its child report as a QObject child and stretches by default.
 */
#include "platform/report/TppSubReport.h"

#include "platform/report/TppChildReport.h"

TppSubReport::TppSubReport(QObject *parent)
    : TppComponent(parent), m_report(new TppChildReport(this))
{
    SetStretch(true);
}

TppSubReport::~TppSubReport() = default;
