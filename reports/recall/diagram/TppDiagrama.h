#pragma once

#include "platform/report/TppComponent.h"

#include <QPointF>
#include <memory>

class DiagramaRecolhimento;

// A report element that draws a recall's flow diagram fitted into its box:
// scaled down (or up, to twice its size) to the box, centred across it.
// Remembers where it drew it last, so a viewer can tell which node was
// clicked.
class TppDiagrama : public TppComponent
{
    Q_OBJECT
public:
    explicit TppDiagrama(QObject *parent = nullptr);
    ~TppDiagrama() override;

    void SetDiagrama(std::shared_ptr<const DiagramaRecolhimento> diagrama);
    const DiagramaRecolhimento *Diagrama() const { return m_diagrama.get(); }

    // The scale that fits the diagram into a box of that size.
    static double Escala(const DiagramaRecolhimento &diagrama, double largura, double altura);

    double Emit(TppEmitContext &ctx, double x, double y) override;

    // The last drawing: the page number, the diagram's top-left corner on
    // the page (mm) and its scale.
    int PaginaDesenho() const { return m_pagina; }
    QPointF OrigemDesenho() const { return m_origem; }
    double EscalaDesenho() const { return m_escala; }
    // The node at a point of that page (mm), -1 for none.
    int NoEm(QPointF pontoNaPagina) const;

private:
    std::shared_ptr<const DiagramaRecolhimento> m_diagrama;
    int m_pagina = 0;
    QPointF m_origem;
    double m_escala = 1;
};
