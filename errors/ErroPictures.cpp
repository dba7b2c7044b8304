#include "errors/ErroPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ErroPictures {

namespace {
const QColor Frame(31, 58, 120);
} // namespace

QImage Background()
{
    QImage image(479, 209, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A band across the top behind the icon, fading into the white body.
    QLinearGradient band(0, 0, 0, 62);
    band.setColorAt(0.0, QColor(214, 226, 247));
    band.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(1, 1, 477, 62), band);

    // A thin line under the message area, above the button.
    p.setPen(QPen(QColor(200, 208, 224), 1));
    p.drawLine(QPointF(14, 168.5), QPointF(465, 168.5));

    // The frame: a dark outer line and a light inner one.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Frame, 2));
    p.drawRect(QRectF(1, 1, 477, 207));
    p.setPen(QPen(QColor(170, 186, 220), 1));
    p.drawRect(QRectF(3.5, 3.5, 472, 202));
    return image;
}

QImage Icon()
{
    QImage image(48, 49, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A red disc with a light rim and a white cross.
    const QRectF disc(3, 4, 42, 42);
    QRadialGradient fill(disc.center() - QPointF(6, 8), 30);
    fill.setColorAt(0.0, QColor(244, 110, 100));
    fill.setColorAt(1.0, QColor(176, 24, 24));
    p.setBrush(fill);
    p.setPen(QPen(QColor(120, 10, 10), 1.5));
    p.drawEllipse(disc);

    QPen cross(Qt::white, 5.5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(cross);
    const QPointF c = disc.center();
    p.drawLine(c + QPointF(-9, -9), c + QPointF(9, 9));
    p.drawLine(c + QPointF(9, -9), c + QPointF(-9, 9));
    return image;
}

} // namespace ErroPictures
