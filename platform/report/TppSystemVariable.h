#pragma once

#include "platform/report/TppComponent.h"

// A value the engine supplies: the page number, or the date and time the
// report was printed (one moment for the whole report), with a display format.
class TppSystemVariable : public TppComponent
{
    Q_OBJECT
public:
    enum class VarType { PageNo, PrintDateTime, Date, Time };

    explicit TppSystemVariable(QObject *parent = nullptr);

    VarType Type() const { return m_type; }
    void SetType(VarType type) { m_type = type; }
    const QString &DisplayFormat() const { return m_format; }
    void SetDisplayFormat(const QString &format) { m_format = format; }

    QString Text(const TppEmitContext &ctx) const;
    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    VarType m_type = VarType::PageNo;
    QString m_format;
};
