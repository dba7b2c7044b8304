/*
 * Shows a fixed list of totals lines as a three-column table (key, boxes, net kg) and maps rows
 * back to the filter value each line carries in `ordem`. The lines are moved in at construction
 * and never change, so a row number always names the same line.
 */
#include "reports/recall/workbench/ModeloTotaisRecolhimento.h"

#include "platform/core/Formats.h"

ModeloTotaisRecolhimento::ModeloTotaisRecolhimento(Tipo tipo, std::vector<TotaisRecolhimento::Linha> linhas,
                                                   QObject *parent)
    : QAbstractTableModel(parent), m_tipo(tipo), m_linhas(std::move(linhas))
{
}

int ModeloTotaisRecolhimento::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloTotaisRecolhimento::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ModeloTotaisRecolhimento::data(const QModelIndex &index, int role) const
{
    // An invalid index, or a row past the end, gives an empty QVariant for every role.
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const TotaisRecolhimento::Linha &l = m_linhas[size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    if (role == Qt::UserRole)
        return l.ordem;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return l.chave;
    case 1: return l.caixas;
    // Grams are divided by 1000 and shown with three decimals, so 12345 grams read as 12.345.
    case 2: return FormatFixed(double(l.gramas) / 1000.0, 3, true);
    default: return {};
    }
}

QVariant ModeloTotaisRecolhimento::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case 0: return m_tipo == Tipo::Status ? QStringLiteral("Status") : QStringLiteral("Cliente");
    case 1: return QStringLiteral("Caixas");
    case 2: return QStringLiteral("Peso Líquido");
    default: return {};
    }
}

QSet<qint64> ModeloTotaisRecolhimento::Valores(const std::vector<int> &linhas) const
{
    QSet<qint64> valores;
    // Rows out of range are skipped, and the set keeps each value once, so two selected rows
    // sharing a value give one entry.
    for (const int l : linhas)
        if (l >= 0 && l < int(m_linhas.size()))
            valores.insert(m_linhas[size_t(l)].ordem);
    return valores;
}

int ModeloTotaisRecolhimento::LinhaDe(qint64 valor) const
{
    // A linear scan in which the first row holding the value wins.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].ordem == valor)
            return int(i);
    return -1;
}
