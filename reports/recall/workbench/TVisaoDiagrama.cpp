/*
 * Renders a DiagramaRecolhimento into a one-page TppDocument once per SetDiagrama. It then paints
 * that page fitted and centred on white, and maps clicks back to diagram millimetres for OnNo.
 * Escala and Origem are recomputed from the current widget size on each paint and click, so a
 * resize needs no extra state.
 */
#include "reports/recall/workbench/TVisaoDiagrama.h"

#include "platform/report/TppDocument.h"
#include "platform/report/TppEmitContext.h"
#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppTextMeasure.h"
#include "platform/ui/TApplication.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double Margem = 2.0; // mm around the drawing
}

TVisaoDiagrama::TVisaoDiagrama(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vwDiagrama"));
    setMinimumSize(200, 120);
    setFocusPolicy(Qt::ClickFocus);
}

TVisaoDiagrama::~TVisaoDiagrama() = default;

void TVisaoDiagrama::SetDiagrama(std::shared_ptr<const DiagramaRecolhimento> diagrama)
{
    m_diagrama = std::move(diagrama);
    // Cleared first, so a null diagram leaves no page and the widget paints blank.
    m_pagina.reset();
    if (m_diagrama) {
        // One page the diagram's own size, drawn as the report draws it.
        m_pagina = std::make_unique<TppDocument>();
        TppPage page;
        page.number = 1;
        // The page is the diagram plus Margem on each side: a 100 × 60 mm diagram gives a 104 × 64
        // mm page.
        page.width = m_diagrama->Largura() + 2 * Margem;
        page.height = m_diagrama->Altura() + 2 * Margem;
        TppEmitContext ctx;
        ctx.doc = m_pagina.get();
        ctx.measure = &TppTextMeasure::Instance();
        ctx.out = &page.items;
        m_diagrama->Emite(ctx, Margem, Margem, 1.0);
        m_pagina->AddPage(std::move(page));
    }
    update();
}

double TVisaoDiagrama::Escala() const
{
    if (!m_pagina)
        return 1;
    const QSizeF p = m_pagina->PageSize(0);
    // The smaller ratio makes both axes fit: a 400 × 200 px widget and a 104 × 64 mm page give
    // min(3.85, 3.125) = 3.125.
    return std::min(width() / p.width(), height() / p.height());
}

QPointF TVisaoDiagrama::Origem() const
{
    if (!m_pagina)
        return {};
    const QSizeF p = m_pagina->PageSize(0);
    const double e = Escala();
    // Centres the spare room: with the same numbers, x = (400 − 325) / 2 = 37.5 and y = 0.
    return {(width() - p.width() * e) / 2, (height() - p.height() * e) / 2};
}

void TVisaoDiagrama::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_pagina)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const std::shared_ptr<const TppPage> page = m_pagina->Page(0);
    TppPageRenderer(*m_pagina).Paint(painter, *page, Origem(), Escala());
}

void TVisaoDiagrama::mousePressEvent(QMouseEvent *event)
{
    Guarded(this, [&] {
        if (!m_diagrama || !OnNo)
            return;
        // Inverts the paint mapping, then removes the margin that Emite was offset by.
        const QPointF mm = (event->position() - Origem()) / Escala() - QPointF(Margem, Margem);
        OnNo(m_diagrama->NoEm(mm));
    });
}
