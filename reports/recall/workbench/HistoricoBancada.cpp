/*
 * Keeps the history as a vector of steps plus the index of the current one (-1 while empty). Abre
 * cuts everything after the current step and appends; Volta and Avanca only move the index, so
 * going back and then opening something new forgets the steps ahead.
 */
#include "reports/recall/workbench/HistoricoBancada.h"

QString HistoricoBancada::Passo::Descricao() const
{
    switch (tipo) {
    case Tipo::Recolhimento: return QStringLiteral("Recolhimento %1").arg(chave);
    case Tipo::EtiquetaCaixa: return QStringLiteral("Rastreabilidade da etiqueta %1").arg(chave);
    case Tipo::OrigensCaixa: return QStringLiteral("Origens da caixa %1").arg(chave);
    case Tipo::RastreioOrdem: return QStringLiteral("Rastreabilidade da OP %1").arg(chave);
    case Tipo::DiretoOrdem: return QStringLiteral("Recolhimento a partir da OP %1").arg(chave);
    case Tipo::OrigensOrdem: return QStringLiteral("Origens da OP %1").arg(chave);
    }
    // Any value outside the cases falls back to the bare key.
    return chave;
}

void HistoricoBancada::Abre(const Passo &passo)
{
    // Reopening the current step adds nothing.
    if (!m_passos.empty() && Atual() == passo)
        return;
    // Drops the steps ahead; on an empty history m_atual is -1 and this resizes to 0.
    m_passos.resize(size_t(m_atual + 1));
    m_passos.push_back(passo);
    // The 101st step drops the oldest, and the index is then reset to the last step.
    if (int(m_passos.size()) > Maximo)
        m_passos.erase(m_passos.begin());
    m_atual = int(m_passos.size()) - 1;
}

const HistoricoBancada::Passo &HistoricoBancada::Volta()
{
    // At the first step it stays put and returns that step.
    if (PodeVoltar())
        --m_atual;
    return Atual();
}

const HistoricoBancada::Passo &HistoricoBancada::Avanca()
{
    if (PodeAvancar())
        ++m_atual;
    return Atual();
}
