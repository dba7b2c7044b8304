/*
 * Keeps a shared diagram and, on each Emit, fits it to the element's box, draws it and records the
 * page, origin and scale it used. NoEm inverts that same transform to find the node under a page
 * point, so it answers for the most recent drawing.
 */
#include "reports/recall/diagram/TppDiagrama.h"

#include "reports/recall/diagram/DiagramaRecolhimento.h"

#include <algorithm>

namespace {
// Caps enlargement so a small diagram grows to at most twice its size.
constexpr double EscalaMaxima = 2.0;
}

TppDiagrama::TppDiagrama(QObject *parent) : TppComponent(parent) {}

TppDiagrama::~TppDiagrama() = default;

void TppDiagrama::SetDiagrama(std::shared_ptr<const DiagramaRecolhimento> diagrama)
{
    m_diagrama = std::move(diagrama);
}

double TppDiagrama::Escala(const DiagramaRecolhimento &diagrama, double largura, double altura)
{
    // A diagram without size is drawn at scale 1, which avoids dividing by zero.
    if (diagrama.Largura() <= 0 || diagrama.Altura() <= 0)
        return 1;
    // The smallest of the cap and both ratios. In a 284.3×180 mm box a 400×150 mm diagram gets
    // min(2, 0.711, 1.2) = 0.711.
    return std::min({EscalaMaxima, largura / diagrama.Largura(), altura / diagrama.Altura()});
}

double TppDiagrama::Emit(TppEmitContext &ctx, double x, double y)
{
    // Even without a diagram the element takes its full height.
    if (!m_diagrama)
        return Height();
    m_escala = Escala(*m_diagrama, Width(), Height());
    // Centred across the box, aligned to its top.
    m_origem = QPointF(x + (Width() - m_diagrama->Largura() * m_escala) / 2, y);
    m_pagina = ctx.pageNo;
    m_diagrama->Emite(ctx, m_origem.x(), m_origem.y(), m_escala);
    return Height();
}

int TppDiagrama::NoEm(QPointF pontoNaPagina) const
{
    if (!m_diagrama || m_escala <= 0)
        return -1;
    // Subtracts the origin, then divides by the scale: the reverse of the drawing.
    return m_diagrama->NoEm((pontoNaPagina - m_origem) / m_escala);
}
