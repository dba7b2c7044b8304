/*
 * Builds a system variable's text from the emit context and emits it as one text item of the
 * component's size.
 */
#include "platform/report/TppSystemVariable.h"

#include "platform/core/Formats.h"

TppSystemVariable::TppSystemVariable(QObject *parent) : TppComponent(parent) {}

QString TppSystemVariable::Text(const TppEmitContext &ctx) const
{
    switch (m_type) {
    case VarType::PageNo:
        // Page numbers go through FormatFloat only when a display format is set.
        return m_format.isEmpty() ? QString::number(ctx.pageNo) : FormatFloat(m_format, ctx.pageNo);
    case VarType::PrintDateTime:
        return FormatDateTime(m_format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : m_format,
                              ctx.printDateTime);
    case VarType::Date:
        // Without a format a date uses DateToStr, while the other kinds fall back to fixed
        // patterns.
        return m_format.isEmpty() ? DateToStr(ctx.printDateTime.date())
                                  : FormatDateTime(m_format, ctx.printDateTime);
    case VarType::Time:
        return FormatDateTime(m_format.isEmpty() ? QStringLiteral("hh:nn:ss") : m_format, ctx.printDateTime);
    }
    // Reached only for a value outside the enum's members.
    return QString();
}

double TppSystemVariable::Emit(TppEmitContext &ctx, double x, double y)
{
    ctx.AddText(x, y, Width(), Height(), Text(ctx), FontIndex(ctx), Alignment());
    return Height();
}
