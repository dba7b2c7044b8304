#pragma once

#include "platform/report/TppComponent.h"

#include <QImage>

// A picture. Stretched, it fills the box (keeping its proportions when
// MaintainAspectRatio is set); otherwise it is drawn at its own size from the
// box's top-left corner (or centred) and what lies outside the box is cut.
class TppImage : public TppComponent
{
    Q_OBJECT
public:
    explicit TppImage(QObject *parent = nullptr);

    const QImage &Picture() const { return m_picture; }
    void SetPicture(const QImage &picture);
    void ClearPicture() { SetPicture(QImage()); }
    bool StretchPicture() const { return m_stretchPicture; }
    void SetStretchPicture(bool stretch) { m_stretchPicture = stretch; }
    bool MaintainAspectRatio() const { return m_keepAspect; }
    void SetMaintainAspectRatio(bool keep) { m_keepAspect = keep; }
    bool Center() const { return m_center; }
    void SetCenter(bool center) { m_center = center; }

    // A free integer for the report's own use (for example: picture loaded).
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    QImage m_picture;
    QImage m_cut;          // the part of an unstretched picture that fits its box
    QSizeF m_cutFor;
    bool m_stretchPicture = true;
    bool m_keepAspect = false;
    bool m_center = false;
    int m_tag = 0;
};
