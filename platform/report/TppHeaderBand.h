#pragma once

#include "platform/report/TppBand.h"

// The header band: printed at the top of every page (main report only).
class TppHeaderBand : public TppBand
{
public:
    using TppBand::TppBand;
};
