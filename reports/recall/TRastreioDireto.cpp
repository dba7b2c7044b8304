/*
 * Traces a recall forward from its start to every box it reaches. Sementes turns the start either
 * into boxes listed directly or into (order, process) pairs that Alimenta queues. Caminha drains
 * the queue and lists each group's boxes through ListaCaixas; every box consumed by an order
 * queues that order, so the walk spreads until no new pair appears. The sets m_alimentados,
 * m_grupos, m_ordensVistas and m_caixasDoInicio stop any pair, group, order or start box from
 * being handled twice. Executa then adds per-order balances, customer documents and the start's
 * identity.
 */
#include "reports/recall/TRastreioDireto.h"

#include "platform/db/TQuery.h"
#include "reports/recall/RecolhimentoSql.h"
#include "reports/recall/TIdentidadeRecolhimento.h"

#include <QElapsedTimer>

#include <map>

namespace {

const QString BancoDeDados = QStringLiteral("Data_Base");
// Joins the steps of a box's path, as in "start → OP 42 → OP 57".
const QString Seta = QStringLiteral(" → ");

void Prepara(TQuery &q, const QString &statement)
{
    q.SetDatabaseName(BancoDeDados);
    q.SetUniDirectional(true);
    q.SQL().SetText(statement);
}

// Op(42) gives "OP 42".
QString Op(qint64 op)
{
    return QStringLiteral("OP ") + QString::number(op);
}

// The columns of the box statements, looked up once per query.
struct ColunasCaixa
{
    // Maps each column name to its index once, so each row reads its fields by index rather than
    // by name.
    explicit ColunasCaixa(TQuery &q)
    {
        for (int i = 0; i < q.FieldCount(); ++i)
            indice[q.Fields(i).FieldName()] = i;
    }
    // at throws std::out_of_range when the statement has no column with the name given here.
    TField &operator()(TQuery &q, const char *nome) const
    {
        return q.Fields(indice.at(QString::fromLatin1(nome)));
    }
    std::map<QString, int> indice;
};

} // namespace

// The steps run in this order because each one uses what the previous steps left. Balancos needs
// the orders and the boxes without status that Caminha collected, and Contatos needs the
// per-customer totals the boxes filled. The list is closed before it moves into the result.
ResultadoRecolhimento TRastreioDireto::Executa(const InicioRecolhimento &inicio, const FaixaRendimento &faixa)
{
    QElapsedTimer relogio;
    relogio.start();
    TRastreioDireto rastreio(inicio);
    rastreio.Sementes();
    rastreio.Caminha();
    rastreio.m_resultado.faixa = faixa;
    rastreio.Balancos(faixa);
    rastreio.Contatos();
    rastreio.m_resultado.identidade = TIdentidadeRecolhimento::De(inicio);
    rastreio.m_lista->Fecha();
    rastreio.m_resultado.lista = std::move(rastreio.m_lista);
    // Converts nanoseconds to seconds: 1,500,000,000 ns gives 1.5.
    rastreio.m_resultado.segundos = double(relogio.nsecsElapsed()) / 1e9;
    return std::move(rastreio.m_resultado);
}

// The list is held as shared, so the result can take it over. The start is stored in the result,
// where every step reads it.
TRastreioDireto::TRastreioDireto(const InicioRecolhimento &inicio) : m_lista(std::make_shared<ListaRecolhimento>())
{
    m_resultado.inicio = inicio;
}

void TRastreioDireto::Sementes()
{
    using T = InicioRecolhimento::Tipo;
    const InicioRecolhimento &i = m_resultado.inicio;
    // Every seed of this start begins its path with the start's description.
    const QString caminho = i.Descricao();
    switch (i.tipo) {
    case T::LoteAbate: SementesDe(RecolhimentoSql::SementesLoteAbate(), caminho); break;
    case T::Gta: SementesDe(RecolhimentoSql::SementesGta(), caminho); break;
    case T::Propriedade: SementesDe(RecolhimentoSql::SementesPropriedade(), caminho); break;
    case T::Produtor: SementesDe(RecolhimentoSql::SementesProdutor(), caminho); break;
    case T::Recepcao: Recepcao(i.numero, caminho); break;
    case T::NotaFornecedor:
        for (const double r : RecepcoesDaNota(i))
            Recepcao(r, caminho);
        break;
    case T::Ordem: {
        TQuery q;
        Prepara(q, RecolhimentoSql::SementesOrdem());
        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(i.numero);
        q.Open();
        // An order start feeds its (order, process) rows with the bare start as their path,
        // without the " → OP" step that AlimentaDe adds.
        for (; !q.Eof(); q.Next())
            Alimenta(q.Fields(0).AsLargeInt(), q.Fields(1).AsLargeInt(), caminho);
        break;
    }
    case T::Etiqueta: {
        TQuery q;
        Prepara(q, RecolhimentoSql::CaixasDaEtiqueta());
        q.ParamByName(QStringLiteral("NUMERO_CAIXA")).SetAsString(i.texto);
        q.Open();
        // The flag makes ListaCaixas record these boxes as the start's own, so they are not listed
        // again when the walk reaches them through an order.
        m_listandoInicio = true;
        ListaCaixas(q, caminho);
        m_listandoInicio = false;
        break;
    }
    }
}

// A receipt's boxes are listed themselves; the orders that process it directly are fed.
void TRastreioDireto::Recepcao(double recepcao, const QString &caminho)
{
    TQuery q;
    Prepara(q, RecolhimentoSql::CaixasDaRecepcao());
    q.ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).SetAsFloat(recepcao);
    q.Open();
    // Boxes listed while the flag is set count as the start's own. The flag is reset before
    // feeding, because boxes found later belong to the walk.
    m_listandoInicio = true;
    ListaCaixas(q, caminho);
    m_listandoInicio = false;
    // The boxes query is closed before the seed query opens.
    q.Close();
    TQuery s;
    Prepara(s, RecolhimentoSql::SementesRecepcao());
    s.ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).SetAsFloat(recepcao);
    s.Open();
    AlimentaDe(s, caminho);
}

// Each row of a seed statement feeds its (order, process).
void TRastreioDireto::AlimentaDe(TQuery &q, const QString &caminho)
{
    for (; !q.Eof(); q.Next()) {
        const qint64 op = q.Fields(0).AsLargeInt();
        Alimenta(op, q.Fields(1).AsLargeInt(), caminho + Seta + Op(op));
    }
}

std::vector<double> TRastreioDireto::RecepcoesDaNota(const InicioRecolhimento &i)
{
    TQuery q;
    // When a series was typed, the statement that filters by SERIE is used, and only then is SERIE
    // bound.
    Prepara(q, i.texto.isEmpty() ? RecolhimentoSql::RecepcoesDaNota() : RecolhimentoSql::RecepcoesDaNotaSerie());
    // For an invoice start, numero holds the supplier's code and notaEntrada holds the invoice
    // number.
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(i.numero);
    q.ParamByName(QStringLiteral("NUMERO_NOTA_ENTRADA")).SetAsFloat(i.notaEntrada);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(i.codigoEmpresa);
    if (!i.texto.isEmpty())
        q.ParamByName(QStringLiteral("SERIE")).SetAsString(i.texto);
    std::vector<double> recepcoes;
    for (q.Open(); !q.Eof(); q.Next())
        recepcoes.push_back(q.Fields(0).AsFloat());
    return recepcoes;
}

// Binds each parameter by its upper-cased name. Any name not matched gets numero, so a statement's
// own key parameter (lot, farm, producer) takes the start's number whatever it is called.
void TRastreioDireto::Vincula(TQuery &q, const InicioRecolhimento &i)
{
    for (int p = 0; p < q.Params().Count(); ++p) {
        TParam &param = q.Params().Items(p);
        const QString nome = param.Name().toUpper();
        if (nome == QLatin1String("CODIGO_EMPRESA"))
            param.SetAsFloat(i.codigoEmpresa);
        else if (nome == QLatin1String("NUMERO_GTA"))
            param.SetAsString(i.texto);
        else if (nome == QLatin1String("DATA_INICIAL"))
            param.SetAsDate(i.dataInicial);
        else if (nome == QLatin1String("DATA_FINAL"))
            param.SetAsDate(i.dataFinal);
        else
            param.SetAsFloat(i.numero);
    }
}

// Every parameter a seed statement may name is bound; the statement uses its own.
void TRastreioDireto::SementesDe(const QString &statement, const QString &caminho)
{
    TQuery q;
    Prepara(q, statement);
    Vincula(q, m_resultado.inicio);
    q.Open();
    AlimentaDe(q, caminho);
}

void TRastreioDireto::Alimenta(qint64 op, qint64 processo, const QString &caminho)
{
    // A pair is queued only the first time it is fed, and it keeps the path of that first arrival.
    // Because the queue is first-in first-out, the walk runs breadth first.
    if (m_alimentados.insert({op, processo}).second)
        m_fila.push_back({op, processo, caminho});
}

void TRastreioDireto::Caminha()
{
    while (!m_fila.empty()) {
        // The entry is moved out of the queue before pop_front destroys it.
        const Alimentacao a = std::move(m_fila.front());
        m_fila.pop_front();
        // m_ordens keeps each order once, in the order it was first reached; Balancos follows that
        // order.
        if (m_ordensVistas.insert(a.op).second)
            m_ordens.push_back(a.op);
        // A process feeds its own items and the items without a process.
        if (a.processo != 0)
            ListaGrupo(a.op, a.processo, a.caminho);
        // (op, 0) is requested for every pair, but ListaGrupo lists it only once per order.
        // Feeding (7, 3) and then (7, 5) lists (7, 3), (7, 0) and (7, 5); the second (7, 0)
        // returns at once.
        ListaGrupo(a.op, 0, a.caminho);
    }
}

void TRastreioDireto::ListaGrupo(qint64 op, qint64 processo, const QString &caminho)
{
    // Each (order, process) group, process 0 included, is queried at most once.
    if (!m_grupos.insert({op, processo}).second)
        return;
    TQuery q;
    Prepara(q, RecolhimentoSql::CaixasDoGrupo());
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
    q.ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(double(processo));
    q.Open();
    ListaCaixas(q, caminho);
}

void TRastreioDireto::ListaCaixas(TQuery &q, const QString &caminho)
{
    if (q.Eof())
        return;
    const ColunasCaixa col(q);
    // Only the previous id is compared, so a box's duplicate rows are skipped only when they are
    // adjacent.
    qint64 anterior = 0;
    for (; !q.Eof(); q.Next()) {
        // A box a child table lists twice comes in consecutive rows.
        const qint64 id = col(q, "ID_LOTE_ENTRADA").AsLargeInt();
        if (id == anterior)
            continue;
        anterior = id;
        // While the start is being listed, a box already seen among the start's boxes is skipped.
        // Otherwise, any box already listed as the start's is skipped, so a start box reached
        // again by the walk does not appear twice.
        if (m_listandoInicio ? !m_caixasDoInicio.insert(id).second : m_caixasDoInicio.count(id) != 0)
            continue;

        // These facts are what StatusCaixa::De uses to decide the box's status and its date.
        StatusCaixa::Fatos f;
        f.idLoteEntrada = id;
        f.dataEtiqueta = col(q, "DATA_ETIQUETA").AsDateTime();
        f.expedido = col(q, "EXPEDIDO").AsInteger() != 0;
        f.cancelado = col(q, "CANCELADO").AsInteger() != 0;
        f.bloqueado = col(q, "BLOQUEADO").AsInteger() != 0;
        f.temPedido = !col(q, "ID_ITEM_PEDIDO_LOTE").IsNull();
        f.temRecepcao = !col(q, "ID_ITEM_RECEPCAO_PRODUTO").IsNull();
        f.temRequisicao = !col(q, "ID_REQUISICAO_PRODUTO_ITEM").IsNull();
        f.temDevolucao = !col(q, "ID_ITEM_LOTE_DEVOLUCAO").IsNull();
        f.recepcao = !col(q, "ID_RECEPCAO_PRODUTO").IsNull();
        f.dataRecepcao = col(q, "DATA_RECEPCAO").AsDateTime();
        const bool pedido = !col(q, "SEQUENCIAL_PEDIDO").IsNull();
        const bool faturado = !col(q, "DATA_FATURAMENTO").IsNull();
        // Sold requires an order, a billing date and an outgoing invoice. With an order and a
        // billing date but no NOTA_SAIDA, both faturado and expedidoSemNota are false.
        f.faturado = pedido && faturado && !col(q, "NOTA_SAIDA").IsNull();
        f.dataFaturamento = col(q, "DATA_FATURAMENTO").AsDateTime();
        // Shipped without invoice means the box has an order but no billing date.
        f.expedidoSemNota = pedido && !faturado;
        f.dataExpedicao = col(q, "DATA_MOVIMENTACAO").AsDateTime();
        f.devolucao = !col(q, "ID_BOLETIM_OCORRENCIA_DEV").IsNull();
        f.dataDevolucao = col(q, "DATA_DEVOLUCAO").AsDateTime();
        f.requisicao = !col(q, "ID_REQUISICAO_PRODUTO").IsNull();
        f.dataRequisicao = col(q, "DATA_REQUISICAO").AsDateTime();
        f.inventario = !col(q, "ID_INVENTARIO").IsNull();
        f.dataInventario = col(q, "DATA_FIM_CONTAGEM").AsDateTime();
        f.consumo = !col(q, "OP_CONSUMO").IsNull();
        f.dataConsumo = col(q, "DATA_CONSUMO").AsDateTime();
        f.estorno = !col(q, "DATA_ESTORNO").IsNull();
        f.dataEstorno = col(q, "DATA_ESTORNO").AsDateTime();
        const StatusCaixa::Resultado status = StatusCaixa::De(f);

        CaixaRecolhimento c;
        c.idLoteEntrada = id;
        c.numeroCaixa = col(q, "NUMERO_CAIXA").AsString();
        c.idTabelaPcp = col(q, "ID_TABELA_PCP").AsLargeInt();
        c.produto = col(q, "PRODUTO").AsString();
        c.dataProducao = col(q, "DATA_PRODUCAO").AsDateTime();
        c.peso = col(q, "PESO").AsFloat();
        c.caminho = caminho;
        c.status = status.tipo;
        c.dataStatus = status.data;
        // The place in the stock is where the box is only while it is there.
        if (StatusCaixa::EmEstoque(status.tipo)) {
            c.camara = col(q, "CAMARA").AsString();
            c.endereco = col(q, "ENDERECO").AsString();
            c.pallet = col(q, "ID_PALLET").AsLargeInt();
        }
        using T = StatusCaixa::Tipo;
        // Customer, order and detail fields are filled only for the statuses that have them. Only
        // the sold status also gets the invoice and series.
        switch (status.tipo) {
        case T::Vendida:
        case T::Expedida:
            c.codigoCliente = col(q, "CODIGO_CLIENTE").AsLargeInt();
            c.cliente = col(q, "CLIENTE").AsString();
            c.pedido = col(q, "SEQUENCIAL_PEDIDO").AsLargeInt();
            if (status.tipo == T::Vendida) {
                c.notaFiscal = col(q, "NOTA_SAIDA").AsLargeInt();
                c.serie = col(q, "SERIE_NOTA").AsString();
            }
            break;
        case T::Devolvida:
            c.codigoCliente = col(q, "CODIGO_CLIENTE_DEVOLUCAO").AsLargeInt();
            c.cliente = col(q, "CLIENTE_DEVOLUCAO").AsString();
            c.detalhe = QStringLiteral("B.O. ") + col(q, "ID_BOLETIM_OCORRENCIA_DEV").AsString();
            break;
        case T::Requisitada:
            c.detalhe = QStringLiteral("Requisição ") + col(q, "ID_REQUISICAO_PRODUTO").AsString();
            break;
        case T::Cancelada:
            c.detalhe = QStringLiteral("Inventário ") + col(q, "ID_INVENTARIO").AsString();
            break;
        case T::Recepcionada:
            c.detalhe = QStringLiteral("Recepção ") + col(q, "ID_RECEPCAO_PRODUTO").AsString();
            break;
        default:
            break;
        }
        // Every weighed box feeds its consumer, whatever its status now.
        if (f.consumo) {
            const qint64 op = col(q, "OP_CONSUMO").AsLargeInt();
            // Only a box whose status is production consumption shows the consuming order as its
            // detail; boxes with other statuses still feed that order.
            if (status.tipo == T::ConsumidaProducao) {
                c.opConsumo = op;
                c.detalhe = Op(op);
            }
            // The consuming order's path extends this box's path, so each hop adds one "OP" step.
            Alimenta(op, col(q, "PROCESSO_CONSUMO").AsLargeInt(), caminho + Seta + Op(op));
        }
        // Boxes with no status are counted under the order that produced them, for that order's
        // balance.
        if (c.status == T::Nenhum && c.idTabelaPcp)
            ++m_semStatus[c.idTabelaPcp];
        // Every box that passes the checks above is added to both the totals and the list, the
        // start's boxes included.
        m_resultado.totais.Soma(c);
        m_lista->Adiciona(c);
    }
}

void TRastreioDireto::Balancos(const FaixaRendimento &faixa)
{
    // Builds one balance per order reached, following m_ordens.
    for (const qint64 op : m_ordens) {
        BalancoOrdem b;
        b.idTabelaPcp = op;
        // operator[] gives 0 for an order that has no box without status.
        b.semStatus = m_semStatus[op];
        {
            // Each query sits in its own block, so it is destroyed before the next one opens.
            TQuery q;
            Prepara(q, RecolhimentoSql::DescricaoOrdem());
            q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
            q.Open();
            b.descricao = q.Fields(0).AsString();
        }
        {
            TQuery q;
            Prepara(q, RecolhimentoSql::BalancoEntrada());
            q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
            q.Open();
            b.pesoCarcacas = q.FieldByName(QStringLiteral("PESO_CARCACAS")).AsFloat();
            b.pesoCaixas = q.FieldByName(QStringLiteral("PESO_CAIXAS")).AsFloat();
            b.pesoRecepcao = q.FieldByName(QStringLiteral("PESO_RECEPCAO")).AsFloat();
        }
        {
            TQuery q;
            Prepara(q, RecolhimentoSql::BalancoSaida());
            q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
            q.Open();
            b.caixas = q.FieldByName(QStringLiteral("CAIXAS")).AsInteger();
            b.pesoProduzido = q.FieldByName(QStringLiteral("PESO_PRODUZIDO")).AsFloat();
        }
        // Confere checks the balance against the yield band that Executa received.
        b.Confere(faixa);
        m_resultado.balancos.push_back(std::move(b));
    }
}

// What the suite holds to reach each customer the boxes went to.
void TRastreioDireto::Contatos()
{
    for (TotaisRecolhimento::Linha &l : m_resultado.totais.porCliente) {
        // Lines whose ordem is 0 are skipped; ordem is bound as the customer code.
        if (!l.ordem)
            continue;
        TQuery q;
        Prepara(q, RecolhimentoSql::ContatoCliente());
        q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(double(l.ordem));
        q.Open();
        // Only the first contact row is read; with none, the document stays empty.
        if (!q.Eof())
            l.documento = q.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
    }
}
