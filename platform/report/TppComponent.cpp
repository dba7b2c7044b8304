/*
 * Stores an element's geometry in millimetres, with the inch setters converting through
 * InchesToMm. It finds its report by walking up its parents and caches its font's index in the
 * document being written.
 */
#include "platform/report/TppComponent.h"

#include "platform/report/TppCustomReport.h"
#include "platform/report/TppUnits.h"

TppComponent::TppComponent(QObject *parent) : QObject(parent) {}
TppComponent::~TppComponent() = default;

void TppComponent::SetBounds(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void TppComponent::SetLeftInches(double inches) { m_left = InchesToMm(inches); }
void TppComponent::SetTopInches(double inches) { m_top = InchesToMm(inches); }
void TppComponent::SetWidthInches(double inches) { m_width = InchesToMm(inches); }
void TppComponent::SetHeightInches(double inches) { m_height = InchesToMm(inches); }

void TppComponent::SetFont(const TppFont &font)
{
    m_font = font;
    m_fontDoc = 0;
}

TppCustomReport *TppComponent::Report() const
{
    for (QObject *p = parent(); p; p = p->parent())
        if (auto *report = qobject_cast<TppCustomReport *>(p))
            return report;
    return nullptr;
}

// The base element draws nothing and takes its layout height.
double TppComponent::Emit(TppEmitContext &, double, double)
{
    return m_height;
}

int TppComponent::FontIndex(TppEmitContext &ctx)
{
    // The index is looked up only when the document differs from the one it was cached for;
    // SetFont resets the cached document to 0, the value it starts with.
    if (m_fontDoc != ctx.doc->Id()) {
        m_fontIndex = ctx.doc->FontIndex(m_font);
        m_fontDoc = ctx.doc->Id();
    }
    return m_fontIndex;
}

TppDataPipeline *TppComponent::ResolvePipeline(TppDataPipeline *own) const
{
    if (own)
        return own;
    TppCustomReport *report = Report();
    return report ? report->DataPipeline() : nullptr;
}
