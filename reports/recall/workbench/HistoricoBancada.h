#pragma once

#include <QString>
#include <vector>

// What the recall window has opened, to go back and forward through as a
// browser does: opening something new drops what was ahead of the current
// step. Pure data.
class HistoricoBancada
{
public:
    struct Passo
    {
        enum class Tipo {
            Recolhimento,   // the recall itself: its totals and box list
            EtiquetaCaixa,  // a box's label trace (the traceability report in label mode)
            OrigensCaixa,   // a box's origins at any depth
            RastreioOrdem,  // an order's trace (the traceability report of the order)
            DiretoOrdem,    // the forward trace from an order
            OrigensOrdem,   // an order's origins at any depth
        };
        Tipo tipo = Tipo::Recolhimento;
        QString chave; // the label, or the order number

        bool operator==(const Passo &o) const { return tipo == o.tipo && chave == o.chave; }
        // How the window names the step ("Origens da caixa A-1001").
        QString Descricao() const;
    };

    // Opens a step after the current one; the same step as the current one is not repeated.
    void Abre(const Passo &passo);
    bool PodeVoltar() const { return m_atual > 0; }
    bool PodeAvancar() const { return m_atual + 1 < int(m_passos.size()); }
    // Moves and returns the step moved to; the current one when it cannot move.
    const Passo &Volta();
    const Passo &Avanca();
    // The step shown; only valid after the first Abre().
    const Passo &Atual() const { return m_passos[size_t(m_atual)]; }
    bool Vazio() const { return m_passos.empty(); }
    int Tamanho() const { return int(m_passos.size()); }
    int Posicao() const { return m_atual; }

    // Steps kept; the oldest go first.
    static constexpr int Maximo = 100;

private:
    std::vector<Passo> m_passos;
    int m_atual = -1;
};
