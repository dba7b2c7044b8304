#pragma once

#include "platform/report/TppBand.h"

// The summary band: printed once, after the last row of its report.
class TppSummaryBand : public TppBand
{
public:
    using TppBand::TppBand;
};
