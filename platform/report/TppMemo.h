#pragma once

#include "platform/report/TppComponent.h"

// Text of several lines, broken at word boundaries to the element's width;
// empty lines are kept. With Stretch the element takes as many lines as the
// text needs (and its band or region grows with it); otherwise the lines that
// do not fit in its height are left out.
class TppMemo : public TppComponent
{
    Q_OBJECT
public:
    explicit TppMemo(QObject *parent = nullptr);

    const QString &Lines() const { return m_lines; }
    void SetLines(const QString &text) { m_lines = text; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

protected:
    virtual QString Text() const { return m_lines; }

private:
    QString m_lines;
};
