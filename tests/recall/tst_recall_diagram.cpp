#include "datasets/DataSetsFixture.h"

#include "platform/report/TppDocument.h"
#include "platform/report/TppReport.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/diagram/DiagramaJson.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"
#include "reports/recall/diagram/GrafoRecolhimento.h"
#include "reports/recall/diagram/TDiagramaLayout.h"
#include "reports/recall/diagram/TppDiagrama.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

using Tipo = GrafoRecolhimento::Tipo;

InicioRecolhimento Lote(double numero)
{
    InicioRecolhimento i;
    i.tipo = InicioRecolhimento::Tipo::LoteAbate;
    i.numero = numero;
    return i;
}

QString Id(const GrafoRecolhimento &g, int no)
{
    return GrafoRecolhimento::NomeTipo(g.nos[size_t(no)].tipo) + ':' + g.nos[size_t(no)].chave;
}

// "from > to kg/boxes" of every link, in the graph's order.
QStringList Ligacoes(const GrafoRecolhimento &g)
{
    QStringList rows;
    for (const GrafoRecolhimento::Ligacao &l : g.ligacoes)
        rows << QStringLiteral("%1 > %2 %3/%4").arg(Id(g, l.de), Id(g, l.para)).arg(double(l.gramas) / 1000).arg(l.caixas);
    return rows;
}

// A trace made by hand: one order that sold to `clientes` customers, the
// customer i receiving i boxes of 1 kg.
ResultadoRecolhimento Clientes(int clientes)
{
    ResultadoRecolhimento r;
    r.inicio = Lote(1);
    BalancoOrdem b;
    b.idTabelaPcp = 5;
    b.pesoCarcacas = 1000;
    r.balancos.push_back(b);
    auto lista = std::make_shared<ListaRecolhimento>(16);
    for (int c = 1; c <= clientes; ++c)
        for (int i = 0; i < c; ++i) {
            CaixaRecolhimento caixa;
            caixa.numeroCaixa = QStringLiteral("%1-%2").arg(c).arg(i);
            caixa.idTabelaPcp = 5;
            caixa.peso = 1;
            caixa.caminho = QStringLiteral("Lote 1 → OP 5");
            caixa.status = StatusCaixa::Tipo::Vendida;
            caixa.codigoCliente = c;
            caixa.cliente = QStringLiteral("C%1").arg(c);
            r.totais.Soma(caixa);
            lista->Adiciona(caixa);
        }
    lista->Fecha();
    r.lista = std::move(lista);
    return r;
}

} // namespace

// The flow diagram of a recall over the hand-made plant of recall.sql: its
// graph worked out by hand from the script's boxes, its layout and drawing,
// and its JSON.
class TstRecallDiagram : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;

private slots:
    void initTestCase() { QVERIFY(fixture.CreateWithScript(QStringLiteral("../recall/recall.sql"))); }

    // Lot 700: the start feeds OP 10 its carcasses; every box goes from the
    // order that made it to the order that weighed it or to its end. The
    // yields of OP 10 (10 %) and OP 30 (207 %) are marked.
    void lotGraph()
    {
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Lote(700));
        const GrafoRecolhimento g = GrafoRecolhimento::De(r);
        QStringList nos;
        for (size_t i = 0; i < g.nos.size(); ++i)
            nos << Id(g, int(i)) + QStringLiteral(" %1/%2").arg(double(g.nos[i].gramasEntrada) / 1000).arg(g.nos[i].caixas)
                       + (g.nos[i].verificar ? QStringLiteral(" verificar") : QString());
        QCOMPARE(nos, (QStringList{"inicio:Lote 700 0/0", "ordem:10 496/7 verificar", "ordem:20 26/3",
                                   "ordem:30 7/3 verificar", "cliente:3001 19/2", "cliente:3002 5/1", "estoque:estoque 17/3",
                                   "destino:Sem Status 2/1", "destino:Cancelada 1.5/1"}));
        QCOMPARE(g.nos[0].gramasSaida, 490000);
        QCOMPARE(g.nos[4].legenda, QStringLiteral("03001 - CLIENTE A"));
        QCOMPARE(Ligacoes(g), (QStringList{
                                  "inicio:Lote 700 > ordem:10 490/0",
                                  "ordem:10 > ordem:10 6/1", // OP 10 weighs its own box
                                  "ordem:10 > ordem:20 15/2",
                                  "ordem:10 > cliente:3001 10/1",
                                  "ordem:10 > cliente:3002 5/1",
                                  "ordem:10 > estoque:estoque 12/1",
                                  "ordem:10 > destino:Sem Status 2/1",
                                  "ordem:20 > ordem:30 4/1",
                                  "ordem:20 > cliente:3001 9/1",
                                  "ordem:20 > estoque:estoque 3/1", // returned: back in stock
                                  "ordem:30 > ordem:20 11/1", // the loop back
                                  "ordem:30 > estoque:estoque 2/1",
                                  "ordem:30 > destino:Cancelada 1.5/1",
                              }));
    }

    // The links reconcile with the totals: every box once, the customers'
    // links to the shipped total, the consumed boxes into the orders.
    void linksReconcileWithTotals_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("lot 700") << int(InicioRecolhimento::Tipo::LoteAbate) << 700.0 << QString();
        QTest::newRow("order 20") << int(InicioRecolhimento::Tipo::Ordem) << 20.0 << QString();
        QTest::newRow("receipt 80") << int(InicioRecolhimento::Tipo::Recepcao) << 80.0 << QString();
        QTest::newRow("label A-1003") << int(InicioRecolhimento::Tipo::Etiqueta) << 0.0 << QStringLiteral("A-1003");
    }
    void linksReconcileWithTotals()
    {
        QFETCH(int, tipo);
        QFETCH(double, numero);
        QFETCH(QString, texto);
        InicioRecolhimento inicio;
        inicio.tipo = InicioRecolhimento::Tipo(tipo);
        inicio.numero = numero;
        inicio.texto = texto;
        const ResultadoRecolhimento r = TRastreioDireto::Executa(inicio);
        QVERIFY(r.Caixas() > 0);
        const GrafoRecolhimento g = GrafoRecolhimento::De(r);
        qint64 caixas = 0, gramas = 0, clientes = 0, consumidas = 0;
        for (const GrafoRecolhimento::Ligacao &l : g.ligacoes) {
            caixas += l.caixas;
            if (l.caixas == 0)
                continue; // what the start weighed into an order
            gramas += l.gramas;
            const Tipo para = g.nos[size_t(l.para)].tipo;
            if (para == Tipo::Cliente || para == Tipo::Outros)
                clientes += l.gramas;
            if (para == Tipo::Ordem)
                consumidas += l.gramas;
        }
        QCOMPARE(caixas, qint64(r.totais.caixas));
        QCOMPARE(gramas, r.totais.gramas);
        QCOMPARE(clientes, r.totais.gramasExpedidas);
        qint64 consumidasTotais = 0;
        for (const TotaisRecolhimento::Linha &l : r.totais.porStatus)
            if (l.ordem == qint64(StatusCaixa::Tipo::ConsumidaProducao))
                consumidasTotais = l.gramas;
        QCOMPARE(consumidas, consumidasTotais);
        // Every end node holds what its links bring.
        for (size_t i = 0; i < g.nos.size(); ++i)
            if (g.nos[i].tipo != Tipo::Inicio && g.nos[i].tipo != Tipo::Ordem)
                QCOMPARE(g.GramasEntrando(int(i)), g.nos[i].gramasEntrada);
    }

    // Beyond the limit the smallest customers share one node, "outros (N)",
    // and its link carries their kg; at the limit every customer has its own.
    void smallestCustomersGrouped_data()
    {
        QTest::addColumn<int>("clientes");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("proprios");
        QTest::addColumn<int>("agrupados");
        QTest::newRow("30 of 30") << 30 << 30 << 30 << 0;
        QTest::newRow("31 over 30") << 31 << 30 << 29 << 2;
        QTest::newRow("40 over 30") << 40 << 30 << 29 << 11;
        QTest::newRow("5 over 3") << 5 << 3 << 2 << 3;
    }
    void smallestCustomersGrouped()
    {
        QFETCH(int, clientes);
        QFETCH(int, maximo);
        QFETCH(int, proprios);
        QFETCH(int, agrupados);
        const ResultadoRecolhimento r = Clientes(clientes);
        const GrafoRecolhimento g = GrafoRecolhimento::De(r, maximo);
        QList<qint64> codigos;
        int outros = -1;
        for (size_t i = 0; i < g.nos.size(); ++i) {
            if (g.nos[i].tipo == Tipo::Cliente)
                codigos << g.nos[i].codigo;
            if (g.nos[i].tipo == Tipo::Outros)
                outros = int(i);
        }
        QCOMPARE(codigos.size(), proprios);
        // The largest first: customer `clientes` holds the most boxes.
        for (int i = 0; i < proprios; ++i)
            QCOMPARE(codigos[i], qint64(clientes - i));
        if (agrupados == 0) {
            QCOMPARE(outros, -1);
            return;
        }
        QVERIFY(outros >= 0);
        QCOMPARE(g.nos[size_t(outros)].legenda, QStringLiteral("outros (%1)").arg(agrupados));
        // Customers 1..agrupados, i boxes of 1 kg each.
        const qint64 kg = qint64(agrupados) * (agrupados + 1) / 2;
        QCOMPARE(g.GramasEntrando(outros), kg * 1000);
        QCOMPARE(g.nos[size_t(outros)].caixas, int(kg));
    }

    // The layout: the start on the left, the ends on the right, no two boxes
    // overlapping, every link from its source to its target, labels inside
    // the drawing.
    void layout()
    {
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Lote(700));
        const DiagramaRecolhimento d(GrafoRecolhimento::De(r));
        const GrafoRecolhimento &g = d.Grafo();
        QVERIFY(d.Largura() > 0 && d.Altura() > 0);
        const QRectF todo(0, 0, d.Largura() + 0.01, d.Altura() + 0.01);
        double ordensDireita = 0, fimEsquerda = 1e9;
        for (size_t i = 0; i < g.nos.size(); ++i) {
            const QRectF c = d.Caixa(int(i));
            QVERIFY2(todo.contains(c), qPrintable(Id(g, int(i))));
            for (size_t j = 0; j < i; ++j)
                QVERIFY2(!c.intersects(d.Caixa(int(j))), qPrintable(Id(g, int(i)) + " over " + Id(g, int(j))));
            if (g.nos[i].tipo == Tipo::Ordem) {
                QVERIFY(c.left() > d.Caixa(0).right());
                ordensDireita = std::max(ordensDireita, c.right());
            } else if (g.nos[i].tipo != Tipo::Inicio) {
                fimEsquerda = std::min(fimEsquerda, c.left());
            }
            QCOMPARE(d.NoEm(c.center()), int(i));
        }
        QVERIFY(fimEsquerda > ordensDireita);
        const auto perto = [](const QRectF &c, QPointF p) { return c.adjusted(-1.5, -1.5, 1.5, 1.5).contains(p); };
        for (size_t i = 0; i < g.ligacoes.size(); ++i) {
            const LayoutDiagrama::LigacaoDisposta &l = d.Disposicao().ligacoes[i];
            QVERIFY(l.pontos.size() >= 2);
            QVERIFY(l.ponta);
            QVERIFY2(perto(d.Caixa(g.ligacoes[i].de), l.pontos.front()), qPrintable(Ligacoes(g)[int(i)]));
            QVERIFY2(perto(d.Caixa(g.ligacoes[i].para), l.pontaEm), qPrintable(Ligacoes(g)[int(i)]));
            QVERIFY(todo.contains(l.rotulo));
        }
    }

    // The page: the diagram fitted in its box, one text per caption line
    // and per link label; a click on a node's box finds it. The JSON lists
    // nodes and links with their kg, and the page's items.
    void pageAndJson()
    {
        const ResultadoRecolhimento r = TRastreioDireto::Executa(Lote(700));
        auto d = std::make_shared<const DiagramaRecolhimento>(GrafoRecolhimento::De(r));
        TDiagramaLayout layout;
        layout.Preenche(d);
        const std::unique_ptr<TppDocument> doc = layout.ppRelatorio->Generate();
        QCOMPARE(doc->PageCount(), 1);
        const QStringList textos = doc->PageTexts(0);
        QVERIFY(textos.contains(QStringLiteral("Recolhimento - Fluxo")));
        QVERIFY(textos.contains(QStringLiteral("Início: Lote 700 — 3 ordens, 13 caixas, 80,500 kg")));
        QVERIFY(textos.contains(QStringLiteral("rendimento 10,08 % verificar")));
        QVERIFY(textos.contains(QStringLiteral("rendimento 61,54 %")));
        QVERIFY(textos.contains(QStringLiteral("490,000 kg")));
        QCOMPARE(textos.count(QStringLiteral("1,500 kg")), 1);
        const TppDiagrama &desenho = *layout.ppDiagrama;
        QCOMPARE(desenho.PaginaDesenho(), 1);
        const int op20 = d->Grafo().Indice(Tipo::Ordem, QStringLiteral("20"));
        const QPointF centro = desenho.OrigemDesenho() + d->Caixa(op20).center() * desenho.EscalaDesenho();
        QCOMPARE(desenho.NoEm(centro), op20);
        QVERIFY(desenho.EscalaDesenho() * d->Largura() <= TDiagramaLayout::Largura + 0.01);
        QVERIFY(desenho.EscalaDesenho() * d->Altura() <= TDiagramaLayout::AlturaDiagrama + 0.01);

        const QJsonObject json = DiagramaJson::ToJson(*d, doc.get()).object();
        QCOMPARE(json.value("inicio").toString(), QStringLiteral("Lote 700"));
        const QJsonArray nos = json.value("nos").toArray();
        QCOMPARE(nos.size(), int(d->Grafo().nos.size()));
        const QJsonObject op10 = nos.at(1).toObject();
        QCOMPARE(op10.value("id").toString(), QStringLiteral("ordem:10"));
        QCOMPARE(op10.value("kg").toDouble(), 496.0);
        QCOMPARE(op10.value("kgSaida").toDouble(), 50.0);
        QCOMPARE(op10.value("rendimento").toDouble(), 10.08);
        QCOMPARE(op10.value("verificar").toBool(), true);
        const QJsonArray ligacoes = json.value("ligacoes").toArray();
        QCOMPARE(ligacoes.size(), 13);
        const QJsonObject volta = ligacoes.at(10).toObject();
        QCOMPARE(volta.value("de").toString(), QStringLiteral("ordem:30"));
        QCOMPARE(volta.value("para").toString(), QStringLiteral("ordem:20"));
        QCOMPARE(volta.value("kg").toDouble(), 11.0);
        const QJsonArray itens = json.value("desenho").toObject().value("pages").toArray().at(0).toObject().value("items").toArray();
        QCOMPARE(itens.size(), int(doc->Page(0)->items.size()));
    }
};

QTEST_MAIN(TstRecallDiagram)
#include "tst_recall_diagram.moc"
