#pragma once

#include "reports/recall/ListaRecolhimento.h"

#include <QAbstractTableModel>
#include <QSet>
#include <memory>
#include <vector>

class QTemporaryFile;

// The recall's boxes as a table for a grid, without holding them in memory:
// the list is read once into a temporary file of its own (one record a box,
// its offset kept), with only what filters and totals need kept per box
// (status, customer, grams: a few bytes). Rows are read from the file on
// demand, a page of them at a time, and a few pages are kept, so a list of
// any length scrolls without a stall and memory does not grow with it.
// Sorting by any column reads that column once; filtering by status and
// customer, and the totals of a selection, use what is kept in memory.
class ModeloCaixasRecolhimento : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Reads the list; throws Exception when the temporary file fails.
    explicit ModeloCaixasRecolhimento(std::shared_ptr<const ListaRecolhimento> lista, int idioma = 1,
                                      QObject *parent = nullptr);
    ~ModeloCaixasRecolhimento() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows the boxes of these statuses and, of the boxes that left for a
    // customer, those of these customers, made by these orders; an empty set
    // does not filter.
    void Filtra(const QSet<int> &status, const QSet<qint64> &clientes, const QSet<qint64> &ordens = {});

    struct Totais
    {
        int caixas = 0;
        qint64 gramas = 0;
    };
    // Of the rows shown, and of some of them (rows of the view, each once).
    Totais TotaisVisiveis() const;
    Totais TotaisDe(const std::vector<int> &linhas) const;

    // The box of a row of the view.
    CaixaRecolhimento Caixa(int linha) const;
    // The next row (after `depois`, going round) where a column's text holds
    // the text, ignoring case; -1 when none does.
    int Procura(const QString &texto, int depois) const;

    // The column of the net weight, of the label, of the order.
    static int ColunaPeso();
    static int ColunaEtiqueta();
    static int ColunaOrdem();

    // Rows read per page, and pages kept.
    static constexpr int LinhasPorPagina = 256;
    static constexpr int PaginasGuardadas = 8;

private:
    struct Chave
    {
        qint64 gramas;
        qint64 codigoCliente;
        qint64 ordem; // the order that made the box
        qint32 status;
    };
    struct Pagina
    {
        int primeira = -1;
        quint64 uso = 0;
        std::vector<CaixaRecolhimento> caixas;
    };
    const CaixaRecolhimento &Registro(int registro) const;
    QVector<QVariant> Linha(int registro) const;
    void Aplica();

    int m_idioma;
    std::unique_ptr<QTemporaryFile> m_arquivo;
    std::vector<qint64> m_posicoes; // of each record, in the list's order
    std::vector<Chave> m_chaves;
    std::vector<int> m_ordem;  // every record, in the order sorted
    std::vector<int> m_linhas; // the records shown
    QSet<int> m_status;
    QSet<qint64> m_clientes;
    QSet<qint64> m_ordens;
    mutable std::vector<Pagina> m_paginas;
    mutable quint64 m_uso = 0;
};
