/*
 * A child report adds nothing to TppCustomReport beyond its own type.
 */
#include "platform/report/TppChildReport.h"

TppChildReport::TppChildReport(QObject *parent) : TppCustomReport(parent) {}
TppChildReport::~TppChildReport() = default;
