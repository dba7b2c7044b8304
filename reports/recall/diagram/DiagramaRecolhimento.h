#pragma once

#include "platform/report/TppEmitContext.h"
#include "reports/recall/diagram/GrafoRecolhimento.h"
#include "reports/recall/diagram/LayoutDiagrama.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

// The flow diagram of a recall: the graph's nodes as captioned boxes (the
// start, the orders with kg in, kg out and yield, the ends with boxes and kg),
// laid out once (LayoutDiagrama) at the size of the captions, and drawn as
// report items (boxes, text, line segments), so the viewer, the printer, the
// PDF, the PNG and the JSON dump draw the same picture. Measuring the
// captions needs a QGuiApplication.
class DiagramaRecolhimento
{
public:
    explicit DiagramaRecolhimento(GrafoRecolhimento grafo);

    const GrafoRecolhimento &Grafo() const { return m_grafo; }
    const LayoutDiagrama::Resultado &Disposicao() const { return m_disposicao; }
    double Largura() const { return m_disposicao.largura; }
    double Altura() const { return m_disposicao.altura; }

    // The caption of a node, one text a line.
    const QStringList &Legenda(int no) const { return m_legendas[size_t(no)]; }
    // A link's label ("12,500 kg").
    static QString RotuloLigacao(const GrafoRecolhimento::Ligacao &ligacao);

    // Writes the drawing items with the diagram's top-left corner at (x, y)
    // on the page, every size multiplied by escala.
    void Emite(TppEmitContext &ctx, double x, double y, double escala) const;

    // The node whose box holds the point (diagram millimetres), -1 for none.
    int NoEm(QPointF ponto) const;
    QRectF Caixa(int no) const;

private:
    GrafoRecolhimento m_grafo;
    std::vector<QStringList> m_legendas;
    LayoutDiagrama::Resultado m_disposicao;
};
