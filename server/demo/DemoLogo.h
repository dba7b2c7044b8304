#pragma once

#include <QByteArray>

namespace orvex::demo {

// The demo companies' logos: small BMP pictures drawn with QPainter from
// shapes only (no fonts, so they look the same on every machine and need no
// windowing system).
class DemoLogo
{
public:
    // The BMP file content of the logo of the i-th demo company (0-based).
    static QByteArray bmp(int company);
};

} // namespace orvex::demo
