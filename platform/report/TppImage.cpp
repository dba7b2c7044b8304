/*
 * Emits a picture component as one image item, either stretched into its box or drawn at its
 * natural size and clipped to the box. For an unstretched picture that overflows its box, the
 * visible part is cut out once and cached until the picture or the box size changes; SetPicture
 * drops that cache.
 */
#include "platform/report/TppImage.h"

#include "platform/report/TppUnits.h"

TppImage::TppImage(QObject *parent) : TppComponent(parent) {}

void TppImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    m_cut = QImage();
    m_cutFor = QSizeF();
}

double TppImage::Emit(TppEmitContext &ctx, double x, double y)
{
    // With no picture or an empty box nothing is emitted, but the designed height is still
    // returned so the flow moves on.
    if (m_picture.isNull() || Width() <= 0 || Height() <= 0)
        return Height();
    TppItem item;
    item.kind = TppItemKind::Image;
    QImage drawn = m_picture;
    QRectF target(x, y, Width(), Height());
    if (m_stretchPicture) {
        if (m_keepAspect) {
            QSizeF size = QSizeF(m_picture.size()).scaled(target.size(), Qt::KeepAspectRatio);
            QPointF origin = m_center ? target.center() - QPointF(size.width() / 2, size.height() / 2)
                                      : target.topLeft();
            target = QRectF(origin, size);
        }
    } else {
        // Natural size from the picture's resolution (96 dpi when it has none).
        const double dpmX = m_picture.dotsPerMeterX() > 0 ? m_picture.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = m_picture.dotsPerMeterY() > 0 ? m_picture.dotsPerMeterY() : 96 / 0.0254;
        // Millimetres from pixels: 378 px at 96 dpi (about 3779.5 dots per metre) gives 378 /
        // 3779.5 × 1000 ≈ 100 mm.
        QSizeF natural(m_picture.width() / dpmX * 1000.0, m_picture.height() / dpmY * 1000.0);
        QPointF origin = m_center ? target.center() - QPointF(natural.width() / 2, natural.height() / 2)
                                  : target.topLeft();
        QRectF full(origin, natural);
        QRectF shown = full.intersected(target);
        if (shown.isEmpty())
            return Height();
        if (shown != full) {
            const QSizeF key(Width(), Height());
            if (m_cut.isNull() || m_cutFor != key) {
                // Pixels per millimetre, mapping the shown rectangle back into picture pixels;
                // each side of the cut is at least one pixel.
                const double sx = m_picture.width() / natural.width();
                const double sy = m_picture.height() / natural.height();
                QRect source(int((shown.left() - full.left()) * sx), int((shown.top() - full.top()) * sy),
                             qMax(1, int(shown.width() * sx)), qMax(1, int(shown.height() * sy)));
                m_cut = m_picture.copy(source);
                m_cutFor = key;
            }
            drawn = m_cut;
        }
        target = shown;
    }
    item.x = target.x(); item.y = target.y(); item.w = target.width(); item.h = target.height();
    item.resource = ctx.doc->ImageIndex(drawn);
    ctx.out->push_back(std::move(item));
    return Height();
}
