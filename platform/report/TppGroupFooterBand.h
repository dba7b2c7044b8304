#pragma once

#include "platform/report/TppBand.h"

// The group footer band: printed when its group ends, while the pipeline is still on the group's last row.
class TppGroupFooterBand : public TppBand
{
public:
    using TppBand::TppBand;
};
