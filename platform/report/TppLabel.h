#pragma once

#include "platform/report/TppComponent.h"

// A fixed caption, one line, aligned in its box. The caption may be set at
// run time.
class TppLabel : public TppComponent
{
    Q_OBJECT
public:
    explicit TppLabel(QObject *parent = nullptr);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    QString m_caption;
};
