#pragma once

#include "reports/recall/TotaisRecolhimento.h"

#include <QAbstractTableModel>
#include <QSet>
#include <vector>

// The totals of a recall by status or by customer as a table: the key, the
// boxes and the net kg of each line. Each line carries the value the box list
// filters on (the status, or the customer code).
class ModeloTotaisRecolhimento : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Tipo { Status, Cliente };

    ModeloTotaisRecolhimento(Tipo tipo, std::vector<TotaisRecolhimento::Linha> linhas, QObject *parent = nullptr);

    Tipo TipoTotais() const { return m_tipo; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const TotaisRecolhimento::Linha &LinhaTotais(int linha) const { return m_linhas[size_t(linha)]; }
    // The filter values of some rows (each once).
    QSet<qint64> Valores(const std::vector<int> &linhas) const;
    // The row of a filter value, -1 when none has it.
    int LinhaDe(qint64 valor) const;

private:
    Tipo m_tipo;
    std::vector<TotaisRecolhimento::Linha> m_linhas;
};
