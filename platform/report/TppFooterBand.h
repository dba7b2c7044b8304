#pragma once

#include "platform/report/TppBand.h"

// The footer band: printed at the bottom of every page (main report only).
class TppFooterBand : public TppBand
{
public:
    using TppBand::TppBand;
};
