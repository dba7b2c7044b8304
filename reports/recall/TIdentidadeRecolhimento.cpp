/*
 * Reads what a recall start refers to, choosing the lookup by the start's kind. A slaughter-based
 * start (lot, GTA, farm, producer) lists its slaughter lots, and a second query per lot reads that
 * lot's GTAs. A receipt or a supplier's invoice lists its product receipts; the invoice's receipts
 * come from TRastreioDireto::RecepcoesDaNota. An order or a box label reads a single row. Every
 * query goes through Prepara, so each one reads forward only on "Data_Base". When no row is found,
 * the matching fields keep their defaults.
 */
#include "reports/recall/TIdentidadeRecolhimento.h"

#include "platform/db/TQuery.h"
#include "reports/recall/RecolhimentoSql.h"
#include "reports/recall/TRastreioDireto.h"

namespace {

using Tipo = InicioRecolhimento::Tipo;

// Sets the database, forward-only reading and the statement text; callers bind parameters only
// after this, once the statement is in place.
void Prepara(TQuery &q, const QString &statement)
{
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SetUniDirectional(true);
    q.SQL().SetText(statement);
}

// Returns the GTA numbers of one lot, taken from the first column of each row. A lot is keyed by
// both its slaughter lot id and its cattle purchase order. The list is empty when no row matches.
QStringList Gtas(qint64 lote, qint64 compra)
{
    TQuery q;
    Prepara(q, RecolhimentoSql::GtasDoLote());
    q.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetAsFloat(double(lote));
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(double(compra));
    QStringList gtas;
    for (q.Open(); !q.Eof(); q.Next())
        gtas << q.Fields(0).AsString();
    return gtas;
}

// Returns the lots for slaughter-based starts; any other kind gives an empty list. Vincula binds
// each parameter the chosen statement names, taking the value from the start.
std::vector<IdentidadeRecolhimento::Lote> Lotes(const InicioRecolhimento &i)
{
    const QString *statement = nullptr;
    switch (i.tipo) {
    case Tipo::LoteAbate: statement = &RecolhimentoSql::LotesLoteAbate(); break;
    case Tipo::Gta: statement = &RecolhimentoSql::LotesGta(); break;
    case Tipo::Propriedade: statement = &RecolhimentoSql::LotesPropriedade(); break;
    case Tipo::Produtor: statement = &RecolhimentoSql::LotesProdutor(); break;
    default: return {};
    }
    TQuery q;
    Prepara(q, *statement);
    TRastreioDireto::Vincula(q, i);
    struct Linha
    {
        IdentidadeRecolhimento::Lote lote;
        qint64 id;
        qint64 compra;
    };
    std::vector<Linha> linhas;
    // All lot rows are read and the query is closed before any GTA query opens, so only one query
    // is open at a time. The two ids are kept beside each lot for that second pass.
    for (q.Open(); !q.Eof(); q.Next()) {
        Linha l;
        l.id = q.FieldByName(QStringLiteral("ID_LOTE_ABATE")).AsLargeInt();
        l.compra = q.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).AsLargeInt();
        IdentidadeRecolhimento::Lote &lote = l.lote;
        lote.numero = q.FieldByName(QStringLiteral("NUMERO_LOTE")).AsLargeInt();
        lote.abateInicial = q.FieldByName(QStringLiteral("ABATE_INICIAL")).AsDateTime().date();
        lote.abateFinal = q.FieldByName(QStringLiteral("ABATE_FINAL")).AsDateTime().date();
        lote.cabecas = q.FieldByName(QStringLiteral("CABECAS")).AsInteger();
        lote.pesoCarcacas = q.FieldByName(QStringLiteral("PESO_CARCACAS")).AsFloat();
        lote.propriedade = q.FieldByName(QStringLiteral("PROPRIEDADE")).AsString();
        const QString municipio = q.FieldByName(QStringLiteral("MUNICIPIO")).AsString();
        const QString uf = q.FieldByName(QStringLiteral("UF")).AsString();
        // The place is appended as " - municipio/UF". Farm "Boa Vista" with "Lins" and "SP" gives
        // "Boa Vista - Lins/SP"; with no UF it gives "Boa Vista - Lins"; with both empty the farm
        // name stays alone.
        if (!municipio.isEmpty() || !uf.isEmpty())
            lote.propriedade += QStringLiteral(" - ") + municipio + (uf.isEmpty() ? QString() : QStringLiteral("/") + uf);
        lote.produtor = q.FieldByName(QStringLiteral("PRODUTOR")).AsString();
        linhas.push_back(std::move(l));
    }
    q.Close();
    std::vector<IdentidadeRecolhimento::Lote> lotes;
    for (Linha &l : linhas) {
        l.lote.gtas = Gtas(l.id, l.compra);
        lotes.push_back(std::move(l.lote));
    }
    return lotes;
}

// Reads one receipt by id. With no row it returns a default Recepcao, and the caller tests that
// object's id to drop it.
IdentidadeRecolhimento::Recepcao Recepcao(double id)
{
    TQuery q;
    Prepara(q, RecolhimentoSql::IdentidadeRecepcao());
    q.ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).SetAsFloat(id);
    q.Open();
    IdentidadeRecolhimento::Recepcao r;
    if (q.Eof())
        return r;
    r.id = q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).AsLargeInt();
    r.data = q.FieldByName(QStringLiteral("DATA_RECEPCAO")).AsDateTime().date();
    r.notaEntrada = q.FieldByName(QStringLiteral("NUMERO_NOTA_ENTRADA")).AsLargeInt();
    r.serie = q.FieldByName(QStringLiteral("SERIE")).AsString();
    r.fornecedor = q.FieldByName(QStringLiteral("FORNECEDOR")).AsString();
    r.peso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
    return r;
}

std::vector<IdentidadeRecolhimento::Recepcao> Recepcoes(const InicioRecolhimento &i)
{
    // A receipt start is its own single id, held in numero. An invoice start maps to every receipt
    // found under that supplier's invoice, filtered by series when one was typed.
    const std::vector<double> ids =
        i.tipo == Tipo::Recepcao ? std::vector<double>{i.numero} : TRastreioDireto::RecepcoesDaNota(i);
    std::vector<IdentidadeRecolhimento::Recepcao> recepcoes;
    // Ids with no row come back with id 0 and are dropped, so the list can be shorter than the ids
    // found.
    for (const double id : ids)
        if (IdentidadeRecolhimento::Recepcao r = Recepcao(id); r.id)
            recepcoes.push_back(std::move(r));
    return recepcoes;
}

} // namespace

// Fills only the part of the identity that matches the kind (lots, receipts, order or box); all
// other fields keep their defaults.
IdentidadeRecolhimento TIdentidadeRecolhimento::De(const InicioRecolhimento &inicio)
{
    IdentidadeRecolhimento id;
    switch (inicio.tipo) {
    case Tipo::LoteAbate:
    case Tipo::Gta:
    case Tipo::Propriedade:
    case Tipo::Produtor: id.lotes = Lotes(inicio); break;
    case Tipo::Recepcao:
    case Tipo::NotaFornecedor: id.recepcoes = Recepcoes(inicio); break;
    case Tipo::Ordem: {
        TQuery q;
        Prepara(q, RecolhimentoSql::IdentidadeOrdem());
        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(inicio.numero);
        q.Open();
        // Only the first row is read; with none, the order fields stay empty.
        if (!q.Eof()) {
            id.ordemDescricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            id.ordemData = q.FieldByName(QStringLiteral("DATA_PROGRAMACAO")).AsDateTime().date();
            id.ordemLinha = q.FieldByName(QStringLiteral("LINHA")).AsString();
        }
        break;
    }
    case Tipo::Etiqueta: {
        TQuery q;
        Prepara(q, RecolhimentoSql::IdentidadeEtiqueta());
        // The box number is bound as text from inicio.texto, not from numero. Only the first row
        // is read.
        q.ParamByName(QStringLiteral("NUMERO_CAIXA")).SetAsString(inicio.texto);
        q.Open();
        if (!q.Eof()) {
            id.caixaProduto = q.FieldByName(QStringLiteral("PRODUTO")).AsString();
            id.caixaDataProducao = q.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime();
            id.caixaPeso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
        }
        break;
    }
    }
    return id;
}
