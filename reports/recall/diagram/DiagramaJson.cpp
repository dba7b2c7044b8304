/*
 * Turns a laid-out recall diagram into a JSON document. ToJson walks the graph's nodes in index
 * order and pairs each one with its caption lines and its laid-out box from DiagramaRecolhimento.
 * It then writes the links and names both ends by Id, so a reader can join a link to its nodes.
 * Weights held in grams come out as kg, and box coordinates and yields are rounded to two
 * decimals. Grava writes the indented text through TOutputFile.
 */
#include "reports/recall/diagram/DiagramaJson.h"

#include "platform/core/TOutputFile.h"
#include "platform/report/TppJsonDevice.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Grams to kilograms as a double, e.g. 490000 g gives 490.0.
double Kg(qint64 gramas)
{
    return double(gramas) / 1000.0;
}

// Rounds a millimetre value to two decimals: 12.3456 becomes 1234.56, rounds to 1235 and comes
// back as 12.35.
double Mm(double v)
{
    return qRound64(v * 100.0) / 100.0;
}

} // namespace

// The node index is not checked, so it must lie inside the node list. The kind name leads because
// the key alone can repeat across kinds: orders and customers are both keyed by a number.
QString DiagramaJson::Id(const DiagramaRecolhimento &diagrama, int no)
{
    const GrafoRecolhimento::No &n = diagrama.Grafo().nos[size_t(no)];
    return GrafoRecolhimento::NomeTipo(n.tipo) + QLatin1Char(':') + n.chave;
}

QJsonDocument DiagramaJson::ToJson(const DiagramaRecolhimento &diagrama, const TppDocument *desenho)
{
    using Tipo = GrafoRecolhimento::Tipo;
    const GrafoRecolhimento &g = diagrama.Grafo();
    QJsonArray nos;
    for (size_t i = 0; i < g.nos.size(); ++i) {
        const GrafoRecolhimento::No &n = g.nos[i];
        QJsonObject o;
        o.insert(QStringLiteral("id"), Id(diagrama, int(i)));
        o.insert(QStringLiteral("tipo"), GrafoRecolhimento::NomeTipo(n.tipo));
        o.insert(QStringLiteral("chave"), n.chave);
        o.insert(QStringLiteral("legenda"), QJsonArray::fromStringList(diagrama.Legenda(int(i))));
        o.insert(QStringLiteral("kg"), Kg(n.tipo == Tipo::Inicio ? n.gramasSaida : n.gramasEntrada));
        if (n.tipo == Tipo::Ordem) {
            o.insert(QStringLiteral("kgSaida"), Kg(n.gramasSaida));
            // The yield is rounded the same way as Mm, e.g. 10.0833 gives 10.08.
            o.insert(QStringLiteral("rendimento"), qRound64(n.rendimento * 100.0) / 100.0);
            o.insert(QStringLiteral("verificar"), n.verificar);
        }
        if (n.tipo != Tipo::Inicio)
            o.insert(QStringLiteral("caixas"), n.caixas);
        if (n.tipo == Tipo::Outros)
            o.insert(QStringLiteral("clientes"), n.codigo);
        const QRectF c = diagrama.Caixa(int(i));
        o.insert(QStringLiteral("x"), Mm(c.x()));
        o.insert(QStringLiteral("y"), Mm(c.y()));
        o.insert(QStringLiteral("w"), Mm(c.width()));
        o.insert(QStringLiteral("h"), Mm(c.height()));
        nos.append(o);
    }
    QJsonArray ligacoes;
    for (const GrafoRecolhimento::Ligacao &l : g.ligacoes) {
        QJsonObject o;
        o.insert(QStringLiteral("de"), Id(diagrama, l.de));
        o.insert(QStringLiteral("para"), Id(diagrama, l.para));
        o.insert(QStringLiteral("kg"), Kg(l.gramas));
        o.insert(QStringLiteral("caixas"), l.caixas);
        ligacoes.append(o);
    }
    QJsonObject raiz;
    // The first node is the start, so its caption names the whole diagram. An empty graph gives an
    // empty string.
    raiz.insert(QStringLiteral("inicio"), g.nos.empty() ? QString() : g.nos.front().legenda);
    raiz.insert(QStringLiteral("nos"), nos);
    raiz.insert(QStringLiteral("ligacoes"), ligacoes);
    // Without a drawing the key is left out entirely rather than written as null.
    if (desenho)
        raiz.insert(QStringLiteral("desenho"), TppJsonDevice::ToJson(*desenho).object());
    return QJsonDocument(raiz);
}

void DiagramaJson::Grava(const DiagramaRecolhimento &diagrama, const TppDocument *desenho, const QString &arquivo)
{
    // The whole document is serialised first, so the file is handed nothing until the JSON is
    // complete.
    const QByteArray json = ToJson(diagrama, desenho).toJson(QJsonDocument::Indented);
    TOutputFile::WriteAll(arquivo, json);
}
