#pragma once

#include "platform/report/TppBand.h"

// The detail band: printed once for every row of its report's pipeline.
class TppDetailBand : public TppBand
{
public:
    using TppBand::TppBand;
};
