#pragma once

#include "platform/report/TppBand.h"

// The title band: printed once, before the first detail of its report.
class TppTitleBand : public TppBand
{
public:
    using TppBand::TppBand;
};
