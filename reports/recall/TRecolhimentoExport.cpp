/*
 * Writes a recall result as a spreadsheet workbook or as a CSV file. Planilha wraps one worksheet:
 * its constructor writes the header, Linha writes and measures one row, and Fecha sets the widths,
 * the frozen header and the filter, so Fecha must come after the last row. Texto turns a value
 * into text, both for the CSV and for measuring column widths. The box columns and titles come
 * from TRecolhimentoLayout, cut to the exported ones. The boxes are streamed from the result's
 * list through a reader, one row at a time.
 */
#include "reports/recall/TRecolhimentoExport.h"

#include "framework/TCsvExport.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/office/TXlsxWriter.h"
#include "platform/core/TOutputFile.h"
#include "reports/recall/TRecolhimentoLayout.h"

#include <algorithm>
#include <map>

namespace {

// Day zero of spreadsheet serial dates: a date-time is written as the number of days since it,
// with the time of day as the fraction.
const QDateTime Epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

// How a column's values are written.
enum class Tipo { Texto, Etiqueta, Inteiro, Kg, Percentual, Data };

// A column's heading and the way its values are written.
struct Coluna
{
    QString titulo;
    Tipo tipo;
};

// The spreadsheet's number formats.
const QString FormatoKg = QStringLiteral("#,##0.000");
const QString FormatoInteiro = QStringLiteral("0");
const QString FormatoPercentual = QStringLiteral("0.00");

// The columns of the box list, as many as it exports.
std::vector<Coluna> ColunasCaixas()
{
    // Types by list column name; any column not named here is written as text.
    static const std::map<QString, Tipo> tipos = {
        {QStringLiteral("NUMERO_CAIXA"), Tipo::Etiqueta},  {QStringLiteral("DATA_PRODUCAO"), Tipo::Data},
        {QStringLiteral("PESO"), Tipo::Kg},                {QStringLiteral("ID_TABELA_PCP"), Tipo::Inteiro},
        {QStringLiteral("ID_PALLET"), Tipo::Inteiro},      {QStringLiteral("PEDIDO"), Tipo::Inteiro},
        {QStringLiteral("NOTA_FISCAL"), Tipo::Inteiro},    {QStringLiteral("DATA_STATUS"), Tipo::Data},
        {QStringLiteral("OP_CONSUMO"), Tipo::Inteiro},
    };
    std::vector<Coluna> colunas;
    // Titles are taken by the same index as names, so Colunas and Titulos must stay parallel. Only
    // the first ColunasExportadas columns are taken.
    for (int c = 0; c < TRecolhimentoExport::ColunasExportadas(); ++c) {
        const auto it = tipos.find(TRecolhimentoLayout::Colunas().at(c));
        colunas.push_back({TRecolhimentoLayout::Titulos().at(c), it == tipos.end() ? Tipo::Texto : it->second});
    }
    return colunas;
}

double Dias(const QDateTime &t)
{
    // Rebuilding the value in UTC from its date and time keeps the wall-clock reading with no
    // offset applied. For example, 1900-01-01 12:00 gives 2.5 days.
    return double(Epoch.msecsTo(QDateTime(t.date(), t.time(), Qt::UTC))) / 86400000.0;
}

bool SoData(const QDateTime &t)
{
    // Exactly midnight counts as a date alone, so a timestamp at 00:00 is shown without its time.
    return t.time() == QTime(0, 0);
}

// A value as the CSV and the width of a column read it: numbers in the
// module's format (decimal comma), weights with three decimals, a date
// without a time of day as the date alone.
QString Texto(const QVariant &v, Tipo tipo)
{
    // A null value gives an empty field.
    if (v.isNull())
        return {};
    switch (tipo) {
    case Tipo::Kg: return FormatFloat(QStringLiteral("0.000"), v.toDouble());
    case Tipo::Percentual: return FormatFloat(QStringLiteral("0.00"), v.toDouble());
    // The cast drops any fraction, so 12.9 gives "12".
    case Tipo::Inteiro: return QString::number(qint64(v.toDouble()));
    case Tipo::Data: {
        const QDateTime t = v.toDateTime();
        return FormatDateTime(SoData(t) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn"), t);
    }
    case Tipo::Texto:
    case Tipo::Etiqueta: return v.toString();
    }
    return {};
}

// One worksheet ready to work: a bold header row, frozen, with an
// auto-filter over the rows; every column as wide as its widest value.
class Planilha
{
public:
    // The formats are added once per sheet and kept by index: 0 is text for labels, 1 integer, 2
    // kg and 3 percent. Linha picks them by these indexes.
    Planilha(TXlsxWriter &writer, const QString &nome, std::vector<Coluna> colunas)
        : m_writer(writer), m_sheet(writer.AddSheet(nome)), m_colunas(std::move(colunas)),
          m_larguras(m_colunas.size(), 0)
    {
        const int negrito = writer.AddFormat(QString(), true);
        m_formatos = {writer.AddFormat(QStringLiteral("@")), writer.AddFormat(FormatoInteiro),
                      writer.AddFormat(FormatoKg), writer.AddFormat(FormatoPercentual)};
        for (size_t c = 0; c < m_colunas.size(); ++c) {
            writer.WriteString(m_sheet, 0, int(c), m_colunas[c].titulo, negrito);
            Mede(c, m_colunas[c].titulo.size() + 3); // room for the filter's button
        }
    }

    void Linha(const QVector<QVariant> &valores)
    {
        // The row counter moves first, so the first data row is 1, under the header at row 0, and
        // m_linha always holds the last row written.
        ++m_linha;
        // Values beyond the columns are ignored, and a shorter row leaves its last cells empty.
        for (size_t c = 0; c < m_colunas.size() && c < size_t(valores.size()); ++c) {
            const QVariant &v = valores[int(c)];
            // Null values and empty strings leave the cell blank and do not widen the column.
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                continue;
            const Tipo tipo = m_colunas[c].tipo;
            switch (tipo) {
            case Tipo::Texto: m_writer.WriteString(m_sheet, m_linha, int(c), v.toString()); break;
            case Tipo::Etiqueta: m_writer.WriteString(m_sheet, m_linha, int(c), v.toString(), m_formatos[0]); break;
            case Tipo::Inteiro: m_writer.WriteNumber(m_sheet, m_linha, int(c), v.toDouble(), m_formatos[1]); break;
            case Tipo::Kg: m_writer.WriteNumber(m_sheet, m_linha, int(c), v.toDouble(), m_formatos[2]); break;
            case Tipo::Percentual:
                m_writer.WriteNumber(m_sheet, m_linha, int(c), v.toDouble(), m_formatos[3]);
                break;
            case Tipo::Data: {
                const QDateTime t = v.toDateTime();
                // Dates are written as serial days with a date or date-time format, so the
                // spreadsheet sorts and filters them as dates.
                m_writer.WriteDateTime(m_sheet, m_linha, int(c), Dias(t),
                                       SoData(t) ? TXlsxWriter::FormatDate : TXlsxWriter::FormatDateTime);
                break;
            }
            }
            // A number is shown with its thousands separators.
            const QString texto = Texto(v, tipo);
            // For example, "12345,678" has 9 characters; adding 9 / 3 = 3 for separators measures
            // it as 12.
            Mede(c, texto.size() + (tipo == Tipo::Kg || tipo == Tipo::Inteiro ? texto.size() / 3 : 0));
        }
    }

    void Fecha()
    {
        // Each width is the widest value measured plus 1, kept between 6 and 60. A 10-character
        // title measures 13 with the filter's room and ends 14 wide.
        for (size_t c = 0; c < m_colunas.size(); ++c)
            m_writer.SetColumnWidth(m_sheet, int(c), std::clamp(double(m_larguras[c]) + 1.0, 6.0, 60.0));
        m_writer.FreezeRows(m_sheet, 1);
        // The filter covers the header and every row written, from row 0 to m_linha, across all
        // the columns.
        m_writer.AutoFilter(m_sheet, 0, 0, m_linha, int(m_colunas.size()) - 1);
    }

private:
    // Keeps the widest width seen so far for column c.
    void Mede(size_t c, qsizetype largura) { m_larguras[c] = std::max(m_larguras[c], largura); }

    TXlsxWriter &m_writer;
    int m_sheet;
    std::vector<Coluna> m_colunas;
    std::vector<qsizetype> m_larguras;
    std::vector<int> m_formatos;
    int m_linha = 0;
};

void Resumo(TXlsxWriter &writer, const ResultadoRecolhimento &r)
{
    Planilha p(writer, QStringLiteral("Resumo"),
               {{QStringLiteral("Grupo"), Tipo::Texto},
                {QStringLiteral("Item"), Tipo::Texto},
                {QStringLiteral("CNPJ / CPF"), Tipo::Texto},
                {QStringLiteral("Caixas"), Tipo::Inteiro},
                {QStringLiteral("Peso Líquido (kg)"), Tipo::Kg}});
    const TotaisRecolhimento &t = r.totais;
    const QString totais = QStringLiteral("Totais");
    // The empty values leave the start row with only its group and its description.
    p.Linha({QStringLiteral("Início"), r.inicio.Descricao(), {}, {}, {}});
    p.Linha({totais, QStringLiteral("Caixas encontradas"), {}, t.caixas, t.peso});
    p.Linha({totais, QStringLiteral("Caixas finais (a recolher ou bloquear)"), {}, t.caixasFinais, t.pesoFinal});
    p.Linha({totais, QStringLiteral("Consumidas no caminho (não somam)"), {}, t.caixasConsumidas, t.pesoConsumido});
    p.Linha({totais, QStringLiteral("Em estoque"), {}, t.caixasEstoque, t.pesoEstoque});
    p.Linha({totais, QStringLiteral("Expedidas a clientes"), {}, t.caixasExpedidas, t.pesoExpedido});
    // One row per status and one per customer, in the order the totals hold them; only customer
    // rows carry a document.
    for (const TotaisRecolhimento::Linha &l : t.porStatus)
        p.Linha({QStringLiteral("Status"), l.chave, {}, l.caixas, l.peso});
    for (const TotaisRecolhimento::Linha &l : t.porCliente)
        p.Linha({QStringLiteral("Cliente"), l.chave, l.documento, l.caixas, l.peso});
    p.Fecha();
}

void Balanco(TXlsxWriter &writer, const ResultadoRecolhimento &r)
{
    Planilha p(writer, QStringLiteral("Balanço de Massa"),
               {{QStringLiteral("OP"), Tipo::Inteiro},
                {QStringLiteral("Descrição"), Tipo::Texto},
                {QStringLiteral("Carcaças (kg)"), Tipo::Kg},
                {QStringLiteral("Caixas consumidas, líquido (kg)"), Tipo::Kg},
                {QStringLiteral("Recepção (kg)"), Tipo::Kg},
                {QStringLiteral("Entrada líquida (kg)"), Tipo::Kg},
                {QStringLiteral("Caixas feitas"), Tipo::Inteiro},
                {QStringLiteral("Produzido líquido (kg)"), Tipo::Kg},
                {QStringLiteral("Rendimento (%)"), Tipo::Percentual},
                {QStringLiteral("Conferir"), Tipo::Texto},
                {QStringLiteral("Sem status"), Tipo::Inteiro}});
    // The order number is passed as a double so the integer format applies. An order that needs no
    // checking gets an empty string, which Linha leaves blank.
    for (const BalancoOrdem &b : r.balancos)
        p.Linha({double(b.idTabelaPcp), b.descricao, b.pesoCarcacas, b.pesoCaixas, b.pesoRecepcao, b.PesoEntrada(),
                 b.caixas, b.pesoProduzido, b.Rendimento(), b.verificar ? QStringLiteral("verificar") : QString(),
                 b.semStatus});
    p.Fecha();
}

void Estoque(TXlsxWriter &writer, const ResultadoRecolhimento &r)
{
    Planilha p(writer, QStringLiteral("Em Estoque"),
               {{QStringLiteral("Câmara"), Tipo::Texto},
                {QStringLiteral("Endereço"), Tipo::Texto},
                {QStringLiteral("Pallet"), Tipo::Inteiro},
                {QStringLiteral("Caixas"), Tipo::Inteiro},
                {QStringLiteral("Peso Líquido (kg)"), Tipo::Kg}});
    for (const TotaisRecolhimento::Estoque &e : r.totais.estoque)
        p.Linha({e.camara, e.endereco, e.pallet ? QVariant(double(e.pallet)) : QVariant(), e.caixas, e.peso});
    p.Fecha();
}

} // namespace

// The print-only columns are the last three of TRecolhimentoLayout::Colunas, so this count depends
// on them staying at the end.
int TRecolhimentoExport::ColunasExportadas()
{
    // LOCAL, GRUPO and SECAO close the list; they repeat columns for the printed page.
    return int(TRecolhimentoLayout::Colunas().size()) - 3;
}

void TRecolhimentoExport::Xlsx(const ResultadoRecolhimento &resultado, const QString &path)
{
    // Sheets appear in the order they are added: Resumo, Balanço de Massa, Em Estoque, then
    // Caixas.
    TXlsxWriter writer(path);
    Resumo(writer, resultado);
    Balanco(writer, resultado);
    Estoque(writer, resultado);
    Planilha caixas(writer, QStringLiteral("Caixas"), ColunasCaixas());
    // The reader hands out one box per call until Proxima returns false. Each box becomes a row
    // through TRecolhimentoLayout::Linha, and only then do Fecha and Save run.
    const std::unique_ptr<ListaRecolhimento::Leitor> leitor = resultado.lista->Le();
    for (CaixaRecolhimento caixa; leitor->Proxima(caixa);)
        caixas.Linha(TRecolhimentoLayout::Linha(caixa));
    caixas.Fecha();
    writer.Save();
}

QString TRecolhimentoExport::LinhaCsv(const QVector<QVariant> &linha)
{
    // Built on the first call and reused for every later line.
    static const std::vector<Coluna> colunas = ColunasCaixas();
    QStringList valores;
    for (size_t c = 0; c < colunas.size(); ++c) {
        // value() gives a null QVariant past the end of the row, so a short row yields empty
        // fields.
        QString texto = TCsvExport::Clean(Texto(linha.value(int(c)), colunas[c].tipo));
        // A formula that gives the label as text: a spreadsheet keeps its
        // digits (no 1E+11, no leading zero lost).
        if (colunas[c].tipo == Tipo::Etiqueta && !texto.isEmpty())
            texto = QStringLiteral("=\"") + texto.remove(QLatin1Char('"')) + QLatin1Char('"');
        valores << texto;
    }
    // Fields are separated by ";", the separator of the module's CSV.
    return valores.join(QLatin1Char(';'));
}

void TRecolhimentoExport::Csv(const ResultadoRecolhimento &resultado, const QString &path)
{
    // Commit comes only after the last line, once every box has been written.
    TOutputFile file(path);
    file.Open();
    // Each line is encoded as UTF-8 and ended with CR LF.
    auto escreve = [&](const QString &linha) { file.Write(linha.toUtf8() + "\r\n"); };
    QStringList titulos;
    for (const Coluna &c : ColunasCaixas())
        titulos << TCsvExport::Clean(c.titulo);
    // The byte order mark first: a spreadsheet reads the file as UTF-8.
    escreve(QChar(0xFEFF) + titulos.join(QLatin1Char(';')));
    const std::unique_ptr<ListaRecolhimento::Leitor> leitor = resultado.lista->Le();
    for (CaixaRecolhimento caixa; leitor->Proxima(caixa);)
        escreve(LinhaCsv(TRecolhimentoLayout::Linha(caixa)));
    file.Commit();
}
