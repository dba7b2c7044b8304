/*
 * Checks the forward recall trace, the origin trace and the origin JSON tree against a plant that
 * initTestCase loads once from recall.sql into the fixture, before any other slot runs. Every slot
 * then calls TRastreioDireto::Executa, or TRastreioOrigem::DaOrdem or DaEtiqueta, and compares the
 * result with hand-worked figures. Inicio builds each start with the same March 2024 window.
 * Caixas turns a result's box list into sorted text rows, so one QCOMPARE covers a whole list. The
 * data-driven slots pair each _data table with QFETCH.
 */
#include "datasets/DataSetsFixture.h"
#include "recall/LerLista.h"

#include "reports/recall/TOrigemJson.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/TRastreioOrigem.h"
#include "reports/recall/TotaisRecolhimento.h"

#include <QJsonArray>
#include <map>

// Registers InicioRecolhimento with the meta-type system, without which
// QTest::addColumn<InicioRecolhimento> and QFETCH in starts_data/starts would not compile.
Q_DECLARE_METATYPE(InicioRecolhimento)

// The forward trace over the hand-made plant of recall.sql, whose answers
// were worked out by hand (see the script's header).
class TstRecallWalk : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;

    // Fills the fields every start needs. texto carries the label, guide or invoice series
    // depending on tipo, and nota is only used by the supplier's-invoice starts here.
    static InicioRecolhimento Inicio(InicioRecolhimento::Tipo tipo, double numero, const QString &texto = {},
                                     double nota = 0)
    {
        InicioRecolhimento i;
        i.tipo = tipo;
        i.numero = numero;
        i.texto = texto;
        i.notaEntrada = nota;
        // Every start shares the same whole-month window, so the date range never decides which
        // boxes a test sees.
        i.dataInicial = QDate(2024, 3, 1);
        i.dataFinal = QDate(2024, 3, 31);
        return i;
    }

    // "label:status:path" of every box, sorted by label.
    static QStringList Caixas(const ResultadoRecolhimento &r)
    {
        QStringList rows;
        // LerLista reads the result's box list as a std::vector, as the copy in
        // lotReachesEveryBoxOnce shows.
        for (const CaixaRecolhimento &c : LerLista(r))
            rows << c.numeroCaixa + ':' + c.Status() + ':' + c.caminho;
        // The label leads each row, so sorting whole strings orders by label and the comparison
        // does not depend on the order the list was written in.
        rows.sort();
        return rows;
    }

private slots:
    // The script path is relative, so the test must run from a working directory where
    // ../recall/recall.sql resolves; a failed load fails the whole run here.
    void initTestCase() { QVERIFY(fixture.CreateWithScript(QStringLiteral("../recall/recall.sql"))); }

    // Lot 700: every box once, with the shortest way that reached it,
    // through the loop of OP 10 on itself and the loop between 20 and 30.
    void lotReachesEveryBoxOnce()
    {
        // Each expected path is the shortest one: A-1006 is reached only through the self-loop of
        // OP 10, and the C boxes go 20 → 30 without coming back through 20.
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Inicio(InicioRecolhimento::Tipo::LoteAbate, 700));
        const QString l = QStringLiteral("Lote 700 → OP 10");
        const QString l20 = l + QStringLiteral(" → OP 20");
        const QString l10 = l + QStringLiteral(" → OP 10");
        QCOMPARE(Caixas(r), (QStringList{
                                "A-1001:Vendida:" + l,
                                "A-1002:Produzida:" + l,
                                "A-1003:Consumida Produção:" + l,
                                "A-1004:Expedida:" + l,
                                "A-1005:Consumida Produção:" + l,
                                "A-1006:Consumida Produção:" + l10,
                                "A-1007:Sem Status:" + l,
                                "B-2001:Vendida:" + l20,
                                "B-2002:Consumida Produção:" + l20,
                                "B-2003:Devolvida:" + l10 + " → OP 20",
                                "C-3001:Consumida Produção:" + l20 + " → OP 30",
                                "C-3002:Bloqueada:" + l20 + " → OP 30",
                                "C-3003:Cancelada:" + l20 + " → OP 30",
                            }));

        // Where the boxes are now.
        const std::vector<CaixaRecolhimento> caixas = LerLista(r);
        // Pointers into caixas stay valid because that vector is not changed after the map is
        // built.
        std::map<QString, const CaixaRecolhimento *> byLabel;
        for (const CaixaRecolhimento &c : caixas)
            byLabel[c.numeroCaixa] = &c;
        const CaixaRecolhimento &a1001 = *byLabel["A-1001"];
        QCOMPARE(a1001.ClienteTexto(), QStringLiteral("03001 - CLIENTE A"));
        QCOMPARE(a1001.pedido, 1);
        QCOMPARE(a1001.notaFiscal, 5001);
        QCOMPARE(a1001.serie, QStringLiteral("1"));
        QCOMPARE(a1001.dataStatus, QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
        const CaixaRecolhimento &a1004 = *byLabel["A-1004"];
        QCOMPARE(a1004.ClienteTexto(), QStringLiteral("03002 - CLIENTE B"));
        QCOMPARE(a1004.pedido, 2);
        // A box that was shipped but has no invoice carries note 0, while it still has its
        // customer and order.
        QCOMPARE(a1004.notaFiscal, 0);
        const CaixaRecolhimento &a1002 = *byLabel["A-1002"];
        QCOMPARE(a1002.camara, QStringLiteral("CAMARA 1"));
        QCOMPARE(a1002.endereco, QStringLiteral("RUA 1"));
        QCOMPARE(a1002.pallet, 7);
        QCOMPARE(byLabel["B-2002"]->opConsumo, 30);
        QCOMPARE(byLabel["B-2003"]->ClienteTexto(), QStringLiteral("03002 - CLIENTE B"));
        QCOMPARE(byLabel["B-2003"]->detalhe, QStringLiteral("B.O. 1"));
        QCOMPARE(byLabel["C-3003"]->detalhe, QStringLiteral("Inventário 1"));
    }

    // The totals worked out by hand, and that they reconcile.
    void lotTotals()
    {
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Inicio(InicioRecolhimento::Tipo::LoteAbate, 700));
        const TotaisRecolhimento &t = r.totais;
        // Reconcilia is checked before the figures, so a wrong total shows up as a failed
        // reconciliation first.
        QVERIFY(t.Reconcilia());
        QCOMPARE(t.caixas, 13);
        // Worked: the per-status weights 2+12+2+19+5+3+1.5+36 add to 80.5, and their counts
        // 1+1+1+2+1+1+1+5 add to 13.
        QCOMPARE(t.peso, 80.5);
        QStringList status;
        for (const auto &l : t.porStatus)
            status << QStringLiteral("%1 %2 %3").arg(l.chave).arg(l.caixas).arg(l.peso);
        // The expected order is the order porStatus keeps, which is not alphabetical. arg(double)
        // prints 12 as "12" and 1.5 as "1.5".
        QCOMPARE(status, (QStringList{"Sem Status 1 2", "Produzida 1 12", "Bloqueada 1 2", "Vendida 2 19",
                                      "Expedida 1 5", "Devolvida 1 3", "Cancelada 1 1.5",
                                      "Consumida Produção 5 36"}));
        QStringList clientes;
        for (const auto &l : t.porCliente)
            clientes << QStringLiteral("%1 %2 %3").arg(l.chave).arg(l.caixas).arg(l.peso);
        // Only the sold and shipped boxes count for a customer: B-2003 was returned by CLIENTE B
        // and is left out, so B has 1 box of 5 kg.
        QCOMPARE(clientes, (QStringList{"03001 - CLIENTE A 2 19", "03002 - CLIENTE B 1 5"}));
        // The shipped figures are the customer lines summed: 2+1 boxes and 19+5 = 24 kg.
        QCOMPARE(t.caixasExpedidas, 3);
        QCOMPARE(t.pesoExpedido, 24.0);
    }

    // Mass balance of the orders on the way, in the order they were reached,
    // in net kg: A-1003 was weighed into OP 20 at 8.5 kg with its packaging,
    // the balance counts its 8 net. Yields outside 40-105 % are to check.
    void massBalance()
    {
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Inicio(InicioRecolhimento::Tipo::LoteAbate, 700));
        QStringList rows;
        // In "%9%%10" the first % stays literal and %10 takes the check marker, so a row reads
        // "10.08% verificar".
        for (const BalancoOrdem &b : r.balancos)
            rows << QStringLiteral("%1 %2 in %3+%4+%5 out %6/%7 sem %8 %9%%10")
                        .arg(b.idTabelaPcp)
                        .arg(b.descricao)
                        .arg(b.pesoCarcacas)
                        .arg(b.pesoCaixas)
                        .arg(b.pesoRecepcao)
                        .arg(b.caixas)
                        .arg(b.pesoProduzido)
                        .arg(b.semStatus)
                        .arg(b.Rendimento(), 0, 'f', 2)
                        .arg(b.verificar ? " verificar" : "");
        // Worked yields, out over in: OP 10 gives 50/(490+6+0) = 10.08 %, OP 20 gives 16/26 =
        // 61.54 %, and OP 30 gives 14.5/7 = 207.14 %. Only OP 20 lies inside 40–105 %.
        QCOMPARE(rows, (QStringList{"10 OP DEZ in 490+6+0 out 7/50 sem 1 10.08% verificar",
                                    "20 OP VINTE in 0+26+0 out 3/16 sem 0 61.54%",
                                    "30 OP TRINTA in 0+7+0 out 3/14.5 sem 0 207.14% verificar"}));

        // From the start to the end boxes: the boxes weighed in are the
        // consumed boxes of the list plus R-801 (3 kg, from receipt 80).
        double caixasPesadas = 0;
        for (const BalancoOrdem &b : r.balancos)
            caixasPesadas += b.pesoCaixas;
        // 6+26+7 = 39 kg weighed into the orders equals the 36 kg consumed in the list plus the 3
        // kg of R-801.
        QCOMPARE(caixasPesadas, r.totais.pesoConsumido + 3.0);

        // The range is a setting: a wider one checks nothing here.
        const ResultadoRecolhimento largo =
            TRastreioDireto::Executa(Inicio(InicioRecolhimento::Tipo::LoteAbate, 700), FaixaRendimento{5, 250});
        // With 5–250 %, both 10.08 % and 207.14 % fall inside, so no order is flagged.
        for (const BalancoOrdem &b : largo.balancos)
            QVERIFY2(!b.verificar, qPrintable(b.descricao));
    }

    // The yield check at its edges, and an order that made boxes from
    // nothing weighed in.
    void yieldRange_data()
    {
        QTest::addColumn<double>("entrada");
        QTest::addColumn<double>("produzido");
        QTest::addColumn<bool>("verificar");
        // 27.99 % is below the default lower edge, while the next two rows show both edges are
        // inclusive.
        QTest::newRow("27,99 %") << 100.0 << 27.99 << true;
        QTest::newRow("40 %, the lower edge") << 100.0 << 40.0 << false;
        QTest::newRow("105 %, the upper edge") << 100.0 << 105.0 << false;
        QTest::newRow("499,67 %") << 10.0 << 49.967 << true;
        // With zero weighed in, any output is flagged, but zero in and zero out is not.
        QTest::newRow("boxes from nothing weighed") << 0.0 << 12.0 << true;
        QTest::newRow("nothing in, nothing out") << 0.0 << 0.0 << false;
    }
    void yieldRange()
    {
        QFETCH(double, entrada);
        QFETCH(double, produzido);
        QFETCH(bool, verificar);
        BalancoOrdem b;
        b.pesoCarcacas = entrada;
        b.pesoProduzido = produzido;
        // Only pesoCarcacas feeds the input here; the other input weights stay at their defaults,
        // so the yield is produzido/entrada.
        b.Confere(FaixaRendimento{});
        QCOMPARE(b.verificar, verificar);
    }

    // End boxes apart from the consumed ones; the boxes in stock by chamber,
    // address and pallet; where a box is says where it is now.
    void endBoxesAndStock()
    {
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Inicio(InicioRecolhimento::Tipo::LoteAbate, 700));
        const TotaisRecolhimento &t = r.totais;
        QVERIFY(t.Reconcilia());
        // End and consumed boxes split the whole list: 8+5 = 13 boxes and 44.5+36 = 80.5 kg.
        QCOMPARE(t.caixasFinais, 8);
        QCOMPARE(t.pesoFinal, 44.5);
        QCOMPARE(t.caixasConsumidas, 5);
        QCOMPARE(t.pesoConsumido, 36.0);
        QStringList grupos;
        // The two-string arg overload fills %1 and %2 in one call; the later arg calls fill %3 to
        // %5.
        for (const TotaisRecolhimento::Estoque &e : t.estoque)
            grupos << QStringLiteral("%1|%2|%3|%4|%5").arg(e.camara, e.endereco).arg(e.pallet).arg(e.caixas).arg(e.peso);
        // The two stock groups add up to the stock totals checked next: 2+1 = 3 boxes and 15+2 =
        // 17 kg.
        QCOMPARE(grupos, (QStringList{"CAMARA 1|RUA 1|7|2|15", "CAMARA 2|RUA 2|10|1|2"}));
        QCOMPARE(t.caixasEstoque, 3);
        QCOMPARE(t.pesoEstoque, 17.0);

        // Only a box in stock has a chamber, address and pallet.
        for (const CaixaRecolhimento &c : LerLista(r)) {
            // Ties the location fields to EmEstoque both ways: a box out of stock must have an
            // empty chamber and pallet 0.
            QCOMPARE(!c.camara.isEmpty(), c.EmEstoque());
            QCOMPARE(c.pallet != 0, c.EmEstoque());
            // A shipped box must name both its order and its customer, and a consumed box its
            // consuming order.
            if (StatusCaixa::Expedida(c.status))
                QVERIFY2(c.pedido != 0 && c.codigoCliente != 0, qPrintable(c.numeroCaixa));
            if (c.Consumida())
                QVERIFY2(c.opConsumo != 0, qPrintable(c.numeroCaixa));
        }
    }

    // Who the start is, for each kind of start.
    void identity()
    {
        using T = InicioRecolhimento::Tipo;
        const IdentidadeRecolhimento lote = TRastreioDireto::Executa(Inicio(T::LoteAbate, 700)).identidade;
        // A lot start identifies exactly one lot, with both slaughter dates equal because it was
        // slaughtered in one day.
        QCOMPARE(int(lote.lotes.size()), 1);
        const IdentidadeRecolhimento::Lote &l = lote.lotes.front();
        QCOMPARE(l.numero, 700);
        QCOMPARE(l.abateInicial, QDate(2024, 3, 4));
        QCOMPARE(l.abateFinal, QDate(2024, 3, 4));
        QCOMPARE(l.propriedade, QStringLiteral("FAZENDA BOA - CAMPO GRANDE/MS"));
        QCOMPARE(l.produtor, QStringLiteral("JOAO PECUARISTA"));
        QCOMPARE(l.gtas, (QStringList{"GTA-700", "GTA-LIVRE"}));
        QCOMPARE(l.cabecas, 2);
        QCOMPARE(l.pesoCarcacas, 515.0);

        // A producer: the lots of both purchases, each with its own farm.
        QStringList lotes;
        // Producer 1 reaches lot 700 and lot 701 from two purchases. Lot 701 has no guide, so its
        // brackets are empty.
        for (const auto &x : TRastreioDireto::Executa(Inicio(T::Produtor, 1)).identidade.lotes)
            lotes << QStringLiteral("%1 %2 %3 %4 [%5]").arg(x.numero).arg(x.propriedade).arg(x.cabecas).arg(x.pesoCarcacas).arg(x.gtas.join(','));
        QCOMPARE(lotes, (QStringList{"700 FAZENDA BOA - CAMPO GRANDE/MS 2 515 [GTA-700,GTA-LIVRE]",
                                     "701 FAZENDA NOVA 1 240 []"}));

        // A receipt start and a supplier-invoice start must identify the same receipt 80.
        for (const InicioRecolhimento &i : {Inicio(T::Recepcao, 80), Inicio(T::NotaFornecedor, 12, {}, 8001)}) {
            const IdentidadeRecolhimento rec = TRastreioDireto::Executa(i).identidade;
            QCOMPARE(int(rec.recepcoes.size()), 1);
            const IdentidadeRecolhimento::Recepcao &x = rec.recepcoes.front();
            QCOMPARE(QStringLiteral("%1 %2 %3/%4 %5 %6").arg(x.id).arg(x.fornecedor).arg(x.notaEntrada).arg(x.serie)
                         .arg(x.data.toString(Qt::ISODate)).arg(x.peso),
                     QStringLiteral("80 FORNECEDOR X 8001/1 2024-03-04 3"));
        }

        const IdentidadeRecolhimento ordem = TRastreioDireto::Executa(Inicio(T::Ordem, 20)).identidade;
        QCOMPARE(ordem.ordemDescricao, QStringLiteral("OP VINTE"));
        QCOMPARE(ordem.ordemLinha, QStringLiteral("LINHA UM"));
        QCOMPARE(ordem.ordemData, QDate(2024, 3, 7));

        // For a label start, numero is unused (0) and the label travels in texto.
        const IdentidadeRecolhimento caixa = TRastreioDireto::Executa(Inicio(T::Etiqueta, 0, "A-1006")).identidade;
        QCOMPARE(caixa.caixaProduto, QStringLiteral("0602 - PICANHA"));
        QCOMPARE(caixa.caixaDataProducao.date(), QDate(2024, 3, 5));
        QCOMPARE(caixa.caixaPeso, 7.0);
    }

    // Other starts over the same plant: how many boxes and which.
    void starts_data()
    {
        QTest::addColumn<InicioRecolhimento>("inicio");
        QTest::addColumn<int>("caixas");
        QTest::addColumn<QString>("primeira");
        using T = InicioRecolhimento::Tipo;
        // Columns are the start, the expected box count, and the expected first sorted row; an
        // empty row skips the first-row check.
        QTest::newRow("guide bound to the lot") << Inicio(T::Gta, 0, "GTA-700") << 13 << "Lote 700";
        QTest::newRow("unbound guide: every lot of its purchase") << Inicio(T::Gta, 0, "GTA-LIVRE") << 13 << "";
        QTest::newRow("farm and slaughter days") << Inicio(T::Propriedade, 1) << 13 << "";
        // 14 is the 13 boxes of lot 700 plus the one box the second purchase adds.
        QTest::newRow("producer: both purchases") << Inicio(T::Produtor, 1) << 14 << "";
        QTest::newRow("order 20 and what came of it") << Inicio(T::Ordem, 20) << 6 << "B-2001:Vendida:OP 20";
        QTest::newRow("label, then the order that weighed it")
            << Inicio(T::Etiqueta, 0, "A-1006") << 2 << "A-1006:Consumida Produção:Etiqueta A-1006";
        QTest::newRow("receipt: its box and the orders after it")
            << Inicio(T::Recepcao, 80) << 6 << "B-2001:Vendida:Recepção 80 → OP 30 → OP 20";
        QTest::newRow("supplier's invoice: its receipt")
            << Inicio(T::NotaFornecedor, 12, {}, 8001) << 6 << "B-2001:Vendida:Fornecedor 12 NF 8001 → OP 30 → OP 20";
        QTest::newRow("supplier's invoice and series")
            << Inicio(T::NotaFornecedor, 12, "1", 8001) << 6
            << "B-2001:Vendida:Fornecedor 12 NF 8001 série 1 → OP 30 → OP 20";
        // An empty series matches any series, but a wrong series or a wrong supplier matches
        // nothing.
        QTest::newRow("invoice of another series") << Inicio(T::NotaFornecedor, 12, "2", 8001) << 0 << "";
        QTest::newRow("invoice of another supplier") << Inicio(T::NotaFornecedor, 13, {}, 8001) << 0 << "";
        // An unknown lot still yields a result, with no boxes and totals that reconcile.
        QTest::newRow("unknown lot") << Inicio(T::LoteAbate, 999) << 0 << "";
    }

    void starts()
    {
        QFETCH(InicioRecolhimento, inicio);
        QFETCH(int, caixas);
        QFETCH(QString, primeira);
        const ResultadoRecolhimento r = TRastreioDireto::Executa(inicio);
        // The list read from file and the count kept in the result must agree.
        QCOMPARE(int(LerLista(r).size()), caixas);
        QCOMPARE(r.Caixas(), caixas);
        QVERIFY(r.totais.Reconcilia());
        // Rows that begin with "Lote" are not compared, so the first-row check runs only for paths
        // that start elsewhere.
        if (!primeira.isEmpty() && !primeira.startsWith(QLatin1String("Lote")))
            QCOMPARE(Caixas(r).first(), primeira);
    }

    // Origins at any depth, worked out by hand: every (order, process) once,
    // met again it is only named; the loops 20 -> 30 -> 20 and 10 -> 10 end.
    void originsOfAnOrder()
    {
        // Nodes come depth-first in pre-order: each origin is followed by its own origins before
        // its next sibling.
        const TRastreioOrigem::Resultado r = TRastreioOrigem::DaOrdem(20);
        QStringList rows;
        for (const TRastreioOrigem::No &n : r.nos)
            rows << QStringLiteral("%1 %2 %3").arg(n.nivel).arg(n.descricao).arg(n.peso);
        const QString lote = QStringLiteral("Lote 700 - FAZENDA BOA - JOAO PECUARISTA 490");
        // An (order, process) pair met a second time is tagged "(já listada acima)" and not
        // expanded, which is what ends the loops 20→30→20 and 10→10.
        QCOMPARE(rows, (QStringList{"0 OP 20 0",
                                    "1 OP 10 (processo 1) 8.5",
                                    "2 " + lote,
                                    "1 OP 10 (processo 2) 7",
                                    "2 OP 10 6",
                                    "3 " + lote,
                                    "3 OP 10 (já listada acima) 6",
                                    "1 OP 30 (processo 1) 11",
                                    "2 Recepção 80 - FORNECEDOR X 3",
                                    "2 OP 20 (processo 1) 4",
                                    "3 OP 10 (processo 1) (já listada acima) 8.5",
                                    "3 OP 30 (processo 1) (já listada acima) 11"}));
        // The depth is the deepest nivel reached, 3 in the listing above.
        QCOMPARE(r.profundidade, 3);
    }

    // The same origins as a JSON tree, one line per node: "tipo chave kg",
    // indented by depth; a lot has its carcasses and its farm, the farm its
    // producer, a receipt its supplier; an order met again is marked.
    void originsTree()
    {
        const QJsonObject json = TOrigemJson::Arvore(TRastreioOrigem::DaOrdem(20));
        QCOMPARE(json["inicio"].toString(), QStringLiteral("OP 20"));
        QCOMPARE(json["profundidade"].toInt(), 3);
        QStringList rows;
        // A std::function is needed because the lambda calls itself; it captures rows and itself
        // by reference.
        std::function<void(const QJsonObject &, int)> walk = [&](const QJsonObject &n, int depth) {
            // chave goes through toVariant so that both numeric and text keys print.
            QString row = QString(depth * 2, ' ') + n["tipo"].toString() + ' ' + n["chave"].toVariant().toString();
            // Only nodes that carry processo get "/n"; the root order shows as 20/0.
            if (n.contains("processo"))
                row += '/' + QString::number(n["processo"].toInt());
            row += ' ' + QString::number(n["kg"].toDouble());
            if (n["repetida"].toBool())
                row += " repetida";
            rows << row;
            for (const QJsonValue &o : n["origens"].toArray())
                walk(o.toObject(), depth + 1);
        };
        walk(json["arvore"].toObject(), 0);
        // Lot 700 at a depth: its carcasses 1 and 2, farm 1 and producer 1.
        const std::pair<int, const char *> lote[] = {
            {0, "lote 700 490"}, {1, "carcaca 1 250"}, {1, "carcaca 2 240"}, {1, "propriedade 1 490"},
            {2, "produtor 1 490"}};
        // at(depth) shifts the fixed lot subtree down to whatever depth the lot appears at.
        auto at = [&](int depth) {
            QStringList out;
            for (const auto &[nivel, texto] : lote)
                out << QString((depth + nivel) * 2, ' ') + texto;
            return out;
        };
        QStringList expected = {"ordem 20/0 0", "  ordem 10/1 8.5"};
        // The tree follows the same order and depth as the rows of originsOfAnOrder, with the lot
        // expanded into its carcasses, farm and producer.
        expected << at(2) << "  ordem 10/2 7" << "    ordem 10/0 6" << at(3) << "      ordem 10/0 6 repetida"
                 << "  ordem 30/1 11" << "    recepcao 80 3" << "      fornecedor 2 3" << "    ordem 20/1 4"
                 << "      ordem 10/1 8.5 repetida" << "      ordem 30/1 11 repetida";
        QCOMPARE(rows, expected);
    }

    void originsOfALabel()
    {
        const TRastreioOrigem::Resultado r = TRastreioOrigem::DaEtiqueta(QStringLiteral("C-3002"));
        // From a label, the start node comes first, then the order that made the box, then that
        // order's receipt.
        QCOMPARE(r.nos.at(0).descricao, QStringLiteral("Etiqueta C-3002"));
        QCOMPARE(r.nos.at(1).descricao, QStringLiteral("OP 30 (processo 1)"));
        QCOMPARE(r.nos.at(2).descricao, QStringLiteral("Recepção 80 - FORNECEDOR X"));
        // An unknown label still returns its start node alone.
        QVERIFY(TRastreioOrigem::DaEtiqueta(QStringLiteral("NAO-EXISTE")).nos.size() == 1);
    }
};

// Runs under a QCoreApplication with no GUI. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstRecallWalk)
#include "tst_recall_walk.moc"
