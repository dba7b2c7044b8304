/*
 * A Qt table model over a recall's box list that copies every box once into a temporary file and
 * reads it back a page at a time. Memory keeps only each record's file offset and a key (grams,
 * customer, order, status), so filters, totals and the weight sort never touch the file. m_ordem
 * lists record indexes in sort order, and m_linhas is that order after the filters, mapping view
 * rows to records. sort and Filtra both end in Aplica, which rebuilds m_linhas inside a model
 * reset. Registro caches up to PaginasGuardadas pages and replaces the least recently read.
 */
#include "reports/recall/workbench/ModeloCaixasRecolhimento.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "reports/recall/TRecolhimentoLayout.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void Falha(const QFile &arquivo)
{
    throw Exception(QStringLiteral("Falha no arquivo temporário da bancada de recolhimento %1: %2")
                        .arg(arquivo.fileName(), arquivo.errorString()));
}

// Every column of the list but the last (the report's group).
int Colunas()
{
    // Titulos() minus the group column.
    return int(TRecolhimentoLayout::Titulos().size()) - 1;
}

QString Texto(const QVariant &v)
{
    switch (v.typeId()) {
    // Doubles show three decimals; date-times show only their date.
    case QMetaType::Double: return FormatFixed(v.toDouble(), 3, true);
    case QMetaType::QDateTime: return DateToStr(v.toDateTime().date());
    case QMetaType::QDate: return DateToStr(v.toDate());
    default: return v.toString();
    }
}

// Orders the values of one column: numbers as numbers, dates as dates, text as text.
bool Menor(const QVariant &a, const QVariant &b)
{
    // Nulls sort before any value; two nulls fall through to compare.
    if (a.isNull() != b.isNull())
        return a.isNull();
    // Values that cannot be compared give an unordered result, read as "not less", so stable_sort
    // keeps them in file order.
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

int ModeloCaixasRecolhimento::ColunaPeso()
{
    // indexOf gives -1 when the column is absent.
    return int(TRecolhimentoLayout::Colunas().indexOf(QStringLiteral("PESO")));
}

int ModeloCaixasRecolhimento::ColunaEtiqueta()
{
    return int(TRecolhimentoLayout::Colunas().indexOf(QStringLiteral("NUMERO_CAIXA")));
}

int ModeloCaixasRecolhimento::ColunaOrdem()
{
    return int(TRecolhimentoLayout::Colunas().indexOf(QStringLiteral("ID_TABELA_PCP")));
}

ModeloCaixasRecolhimento::ModeloCaixasRecolhimento(std::shared_ptr<const ListaRecolhimento> lista, int idioma,
                                                   QObject *parent)
    : QAbstractTableModel(parent), m_idioma(idioma),
      m_arquivo(std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("orvex-bancada-XXXXXX"))))
{
    if (!m_arquivo->open())
        Falha(*m_arquivo);
    // A null list gives an empty model over an open, empty file.
    if (lista) {
        m_posicoes.reserve(size_t(lista->Tamanho()));
        m_chaves.reserve(size_t(lista->Tamanho()));
        QDataStream s(m_arquivo.get());
        const std::unique_ptr<ListaRecolhimento::Leitor> leitor = lista->Le();
        CaixaRecolhimento c;
        qint64 n = 0;
        while (leitor->Proxima(c)) {
            // The offset is taken before each write so Registro can seek straight to the record.
            m_posicoes.push_back(m_arquivo->pos());
            // Weight rounded to whole grams: 12.3456 → 12346.
            m_chaves.push_back({qint64(std::llround(c.peso * 1000.0)), c.codigoCliente, c.idTabelaPcp, qint32(c.status)});
            ListaRecolhimento::Grava(s, c, n++);
        }
        // Stream errors are checked once, after all writes. flush pushes buffered data to the file
        // before Registro reads it back.
        if (s.status() != QDataStream::Ok || !m_arquivo->flush())
            Falha(*m_arquivo);
    }
    // The initial order is the file's order, with no filter.
    m_ordem.resize(m_posicoes.size());
    for (size_t i = 0; i < m_ordem.size(); ++i)
        m_ordem[i] = int(i);
    m_linhas = m_ordem;
}

ModeloCaixasRecolhimento::~ModeloCaixasRecolhimento() = default;

int ModeloCaixasRecolhimento::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloCaixasRecolhimento::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas();
}

const CaixaRecolhimento &ModeloCaixasRecolhimento::Registro(int registro) const
{
    // The first record of the page holding this one: with N records a page, record 2N + 3 is on
    // the page starting at 2N.
    const int primeira = registro - registro % LinhasPorPagina;
    Pagina *pagina = nullptr;
    for (Pagina &p : m_paginas)
        if (p.primeira == primeira)
            pagina = &p;
    if (!pagina) {
        // A new page while there is room; otherwise the page with the lowest uso, the least
        // recently read.
        if (int(m_paginas.size()) < PaginasGuardadas) {
            m_paginas.emplace_back();
            pagina = &m_paginas.back();
        } else {
            pagina = &*std::min_element(m_paginas.begin(), m_paginas.end(),
                                        [](const Pagina &a, const Pagina &b) { return a.uso < b.uso; });
        }
        // Marked -1 while loading, so if Falha throws midway the half-filled page never matches a
        // later lookup.
        pagina->primeira = -1;
        // The last page may be shorter.
        const int ultima = std::min(int(m_posicoes.size()), primeira + LinhasPorPagina);
        pagina->caixas.resize(size_t(ultima - primeira));
        if (!m_arquivo->seek(m_posicoes[size_t(primeira)]))
            Falha(*m_arquivo);
        QDataStream s(m_arquivo.get());
        // The sequence number read back is discarded.
        qint64 ordem = 0;
        for (CaixaRecolhimento &c : pagina->caixas)
            ListaRecolhimento::Carrega(s, c, ordem);
        if (s.status() != QDataStream::Ok)
            Falha(*m_arquivo);
        pagina->primeira = primeira;
    }
    // Each access stamps the page from a rising counter.
    pagina->uso = ++m_uso;
    // The reference points into the cache; a later Registro may reload or move the page, and Caixa
    // returns a copy.
    return pagina->caixas[size_t(registro - primeira)];
}

QVector<QVariant> ModeloCaixasRecolhimento::Linha(int registro) const
{
    return TRecolhimentoLayout::Linha(Registro(registro), m_idioma);
}

QVariant ModeloCaixasRecolhimento::data(const QModelIndex &index, int role) const
{
    // Rows past the filtered list and columns past Colunas() give nothing.
    if (!index.isValid() || index.row() >= int(m_linhas.size()) || index.column() >= Colunas())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const QVariant v = Linha(m_linhas[size_t(index.row())]).value(index.column());
        // Numeric types align right, everything else left.
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                         || v.typeId() == QMetaType::Int;
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    return Texto(Linha(m_linhas[size_t(index.row())]).value(index.column()));
}

QVariant ModeloCaixasRecolhimento::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return TRecolhimentoLayout::Titulos().value(section);
}

void ModeloCaixasRecolhimento::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= Colunas())
        return;
    // The column's values, read once in the file's order.
    std::vector<QVariant> valores(m_posicoes.size());
    // The weight column sorts from the keys without reading the file. Other columns read every
    // record in file order, so consecutive reads hit the cached page.
    if (column == ColunaPeso()) {
        for (size_t i = 0; i < valores.size(); ++i)
            valores[i] = m_chaves[i].gramas;
    } else {
        for (size_t i = 0; i < valores.size(); ++i)
            valores[i] = Linha(int(i)).value(column);
    }
    std::vector<int> ordem(m_posicoes.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    // Stable, so ties keep file order. Descending swaps the arguments instead of reversing, which
    // keeps ties in file order too.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? Menor(valores[size_t(a)], valores[size_t(b)])
                                           : Menor(valores[size_t(b)], valores[size_t(a)]);
    });
    m_ordem = std::move(ordem);
    // Re-filters in the new order.
    Aplica();
}

void ModeloCaixasRecolhimento::Filtra(const QSet<int> &status, const QSet<qint64> &clientes,
                                      const QSet<qint64> &ordens)
{
    // An empty set means no filter on that key.
    m_status = status;
    m_clientes = clientes;
    m_ordens = ordens;
    Aplica();
}

void ModeloCaixasRecolhimento::Aplica()
{
    beginResetModel();
    m_linhas.clear();
    for (const int r : m_ordem) {
        const Chave &k = m_chaves[size_t(r)];
        if (!m_status.isEmpty() && !m_status.contains(k.status))
            continue;
        // With a customer filter set, only boxes whose status counts as shipped and whose customer
        // is in the set pass.
        if (!m_clientes.isEmpty()
            && (!StatusCaixa::Expedida(StatusCaixa::Tipo(k.status)) || !m_clientes.contains(k.codigoCliente)))
            continue;
        if (!m_ordens.isEmpty() && !m_ordens.contains(k.ordem))
            continue;
        m_linhas.push_back(r);
    }
    endResetModel();
}

ModeloCaixasRecolhimento::Totais ModeloCaixasRecolhimento::TotaisVisiveis() const
{
    Totais t;
    // Totals come from the keys, with no file read.
    for (const int r : m_linhas) {
        ++t.caixas;
        t.gramas += m_chaves[size_t(r)].gramas;
    }
    return t;
}

ModeloCaixasRecolhimento::Totais ModeloCaixasRecolhimento::TotaisDe(const std::vector<int> &linhas) const
{
    Totais t;
    for (const int l : linhas)
        if (l >= 0 && l < int(m_linhas.size())) {
            ++t.caixas;
            t.gramas += m_chaves[size_t(m_linhas[size_t(l)])].gramas;
        }
    return t;
}

CaixaRecolhimento ModeloCaixasRecolhimento::Caixa(int linha) const
{
    // at() throws std::out_of_range for a bad row; the box is returned as a copy.
    return Registro(m_linhas.at(size_t(linha)));
}

int ModeloCaixasRecolhimento::Procura(const QString &texto, int depois) const
{
    const int n = int(m_linhas.size());
    if (texto.isEmpty() || n == 0)
        return -1;
    for (int k = 1; k <= n; ++k) {
        // Wraps around starting after depois: with n = 5 and depois = 3 it visits rows 4, 0, 1, 2,
        // 3. The double modulo keeps a negative depois in range, and -1 starts at row 0.
        const int linha = ((depois + k) % n + n) % n;
        const QVector<QVariant> valores = Linha(m_linhas[size_t(linha)]);
        // Case-insensitive match on the displayed text of any column; returns the view row.
        for (int c = 0; c < Colunas(); ++c)
            if (Texto(valores[c]).contains(texto, Qt::CaseInsensitive))
                return linha;
    }
    // No row matched after a full circle, including depois itself.
    return -1;
}
