/*
 * Draws a demo company's logo into a fixed 240 by 120 white image using shapes only, and returns
 * it encoded as BMP bytes. The company number picks one of three colour styles, so companies 0, 3,
 * 6 and so on share a look.
 */
#include "server/demo/DemoLogo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace orvex::demo {

QByteArray DemoLogo::bmp(int company)
{
    // Holds the two colours and the number of bars drawn in the name block on the right.
    struct Style
    {
        QColor main;
        QColor accent;
        int bands;
    };
    static const Style styles[] = {
        {QColor(0x8b, 0x1a, 0x1a), QColor(0xd4, 0xa0, 0x17), 2}, // red and gold
        {QColor(0x1b, 0x5e, 0x20), QColor(0xf9, 0xa8, 0x25), 3}, // green and amber
        {QColor(0x0d, 0x47, 0xa1), QColor(0x90, 0xa4, 0xae), 1}, // blue and grey
    };
    // The modulo wraps any non-negative index onto the three styles; for example, company 4 gets
    // the green and amber style.
    const Style &style = styles[company % 3];

    QImage image(240, 120, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that painting ends when it is destroyed, before
        // the image is encoded below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);

        // Round badge with a stylised bull's head: horns, face, muzzle.
        p.setPen(QPen(style.accent, 4));
        p.setBrush(style.main);
        // The badge spans 8 to 112 on both axes and is centred at (60, 60). The horns, face,
        // muzzle and eyes below are all laid out symmetrically about x = 60.
        p.drawEllipse(QRectF(8, 8, 104, 104));
        QPainterPath horns;
        horns.moveTo(30, 38);
        horns.cubicTo(36, 58, 50, 56, 60, 52);
        horns.cubicTo(70, 56, 84, 58, 90, 38);
        horns.cubicTo(82, 50, 70, 48, 60, 46);
        horns.cubicTo(50, 48, 38, 50, 30, 38);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(horns);
        p.drawPolygon(QPolygonF({QPointF(44, 52), QPointF(76, 52), QPointF(70, 86), QPointF(50, 86)}));
        p.setBrush(style.accent);
        p.drawEllipse(QRectF(49, 78, 22, 14));
        p.setBrush(style.main);
        p.drawEllipse(QRectF(52, 62, 5, 5));
        p.drawEllipse(QRectF(63, 62, 5, 5));

        // Bands to the right stand for the company's name block.
        for (int i = 0; i < style.bands; ++i) {
            p.setBrush(i % 2 ? style.accent : style.main);
            // Each bar sits 24 pixels below the previous one and is 14 pixels narrower. With three
            // bars they start at y 30, 54 and 78, with widths 104, 90 and 76.
            p.drawRoundedRect(QRectF(124, 30 + i * 24, 104 - i * 14, 16), 4, 4);
        }
        p.setBrush(style.accent);
        p.drawRect(QRectF(124, 100, 104, 4));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The encoded file is written straight into the byte array through the buffer, without a
    // temporary file.
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace orvex::demo
