#pragma once

#include "platform/report/TppBand.h"

// The group header band: printed when its group starts (and again at the top of a page the group goes on to).
class TppGroupHeaderBand : public TppBand
{
public:
    using TppBand::TppBand;
};
