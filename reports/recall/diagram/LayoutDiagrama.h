#pragma once

#include <QPointF>
#include <QString>
#include <vector>

// Lays a directed graph out in layers, left to right, with Graphviz's "dot"
// layout: boxes of given sizes, links with a label of given size, the start
// on the first layer and the ends on the last. Sizes and positions are in
// millimetres, y growing downwards from the drawing's top-left corner.
// Graphviz keeps global state: call it from one thread at a time (the calls
// are serialised).
class LayoutDiagrama
{
public:
    enum class Camada { Livre, Primeira, Ultima };

    struct No
    {
        double largura = 20;
        double altura = 10;
        Camada camada = Camada::Livre;
    };
    struct Ligacao
    {
        int de = 0;
        int para = 0;
        double larguraRotulo = 0; // 0: no label
        double alturaRotulo = 0;
    };

    struct NoDisposto
    {
        double x = 0, y = 0; // centre
        double largura = 0, altura = 0;
    };
    struct LigacaoDisposta
    {
        std::vector<QPointF> pontos; // the curve as a polyline, from the source to the arrow's base
        bool ponta = false;          // an arrow head from the polyline's end to `ponta`
        QPointF pontaEm;
        QPointF rotulo; // the label's centre
    };
    struct Resultado
    {
        double largura = 0;
        double altura = 0;
        std::vector<NoDisposto> nos;
        std::vector<LigacaoDisposta> ligacoes;
    };

    // Throws Exception when Graphviz cannot lay the graph out.
    static Resultado Dispoe(const std::vector<No> &nos, const std::vector<Ligacao> &ligacoes);
};
