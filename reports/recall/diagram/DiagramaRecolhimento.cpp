/*
 * Builds a recall flow diagram from a GrafoRecolhimento and draws it as report items. The
 * constructor turns each node into caption lines and measures them to size its box. It puts the
 * start in the first layer, orders in a free one and every end in the last, then runs
 * LayoutDiagrama once and keeps the captions and the layout for drawing. Caixa turns the layout's
 * centred boxes into rectangles in diagram millimetres, and NoEm hit-tests against them. Emite
 * maps that space onto the page by an offset and a scale. Nodes, layout nodes and m_legendas share
 * one index, and so do the graph's links and the laid-out links.
 */
#include "reports/recall/diagram/DiagramaRecolhimento.h"

#include "platform/core/Formats.h"
#include "platform/report/TppTextMeasure.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

using Tipo = GrafoRecolhimento::Tipo;

const TppFont FonteNo(QStringLiteral("Arial"), 7.0);
const TppFont FonteTitulo(QStringLiteral("Arial"), 7.0, true);
const TppFont FonteLigacao(QStringLiteral("Arial"), 6.0);

constexpr double Margem = 1.6;      // inside a node's box, mm
constexpr double Seta = 2.0;        // arrow head length, mm
constexpr double LarguraMinima = 22; // of a node's box, mm

// One default-constructed FormatSettings, built on first use and shared by every number this file
// formats.
const FormatSettings &Brasil()
{
    static const FormatSettings fs;
    return fs;
}

QString Kg(qint64 gramas)
{
    // Grams to a caption weight: 12500 g formats 12.5 with three decimals, followed by " kg".
    return FormatFixed(double(gramas) / 1000.0, 3, true, Brasil()) + QStringLiteral(" kg");
}

QString CaixasKg(int caixas, qint64 gramas)
{
    // E.g. 7 boxes and 12500 g give "7 cx · " followed by the Kg text.
    return QStringLiteral("%1 cx · %2").arg(caixas).arg(Kg(gramas));
}

// The caption lines of a node. The first line is drawn in the bold title font, and the number of
// lines sets the box height. An order gets a description line only when it has one, and a flagged
// order's yield line ends in " verificar", which Emite draws in red.
QStringList LegendaDe(const GrafoRecolhimento::No &no)
{
    switch (no.tipo) {
    case Tipo::Inicio:
        return {no.legenda, Kg(no.gramasSaida)};
    case Tipo::Ordem: {
        QStringList linhas{no.legenda};
        if (!no.descricao.isEmpty())
            linhas << no.descricao;
        linhas << QStringLiteral("entrada %1").arg(Kg(no.gramasEntrada))
               << QStringLiteral("saída %1").arg(Kg(no.gramasSaida));
        QString rendimento = QStringLiteral("rendimento %1 %").arg(FormatFixed(no.rendimento, 2, true, Brasil()));
        if (no.verificar)
            rendimento += QStringLiteral(" verificar");
        linhas << rendimento;
        return linhas;
    }
    case Tipo::Cliente:
    case Tipo::Outros:
    case Tipo::Estoque:
    case Tipo::Destino:
        break;
    }
    // Customers, grouped customers, stock and status ends show their label above the boxes and kg
    // they received.
    return {no.legenda, CaixasKg(no.caixas, no.gramasEntrada)};
}

// Box fill by node kind. Customers and the grouped node share a colour, and status ends fall
// through to white.
QRgb Preenchimento(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Inicio: return qRgb(0xd6, 0xe6, 0xf5);
    case Tipo::Ordem: return qRgb(0xf2, 0xf2, 0xf2);
    case Tipo::Cliente:
    case Tipo::Outros: return qRgb(0xdc, 0xef, 0xd8);
    case Tipo::Estoque: return qRgb(0xfb, 0xf0, 0xc8);
    case Tipo::Destino: break;
    }
    return qRgb(0xff, 0xff, 0xff);
}

const QRgb Vermelho = qRgb(0xc0, 0x10, 0x10);
const QRgb Preto = qRgb(0, 0, 0);
const QRgb CinzaLigacao = qRgb(0x55, 0x55, 0x55);

// The font is taken by value, so the shared constants keep their base size.
TppFont Escalada(TppFont fonte, double escala)
{
    fonte.Size *= escala;
    return fonte;
}

// A line item stores its start and the signed offset to its end, so w and h are negative when b
// lies left of or above a.
void Linha(TppEmitContext &ctx, QPointF a, QPointF b, QRgb cor, double pontos)
{
    TppItem item;
    item.kind = TppItemKind::Line;
    item.x = a.x();
    item.y = a.y();
    item.w = b.x() - a.x();
    item.h = b.y() - a.y();
    item.color = cor;
    item.weight = float(pontos);
    ctx.out->push_back(std::move(item));
}

} // namespace

QString DiagramaRecolhimento::RotuloLigacao(const GrafoRecolhimento::Ligacao &ligacao)
{
    return Kg(ligacao.gramas);
}

DiagramaRecolhimento::DiagramaRecolhimento(GrafoRecolhimento grafo) : m_grafo(std::move(grafo))
{
    TppTextMeasure &medida = TppTextMeasure::Instance();
    const double altura = medida.LineHeight(FonteNo);
    std::vector<LayoutDiagrama::No> nos;
    for (const GrafoRecolhimento::No &no : m_grafo.nos) {
        QStringList linhas = LegendaDe(no);
        // The widest line sets the width: the first line is measured in the bold title font, the
        // rest in the node font.
        double largura = medida.Width(linhas.front(), FonteTitulo);
        for (qsizetype i = 1; i < linhas.size(); ++i)
            largura = std::max(largura, medida.Width(linhas[i], FonteNo));
        LayoutDiagrama::No n;
        // The box is the widest line plus a margin on each side, never narrower than 22 mm. It is
        // as tall as its lines plus both margins, e.g. 5 lines at a 3 mm line height give 15 + 3.2
        // = 18.2 mm.
        n.largura = std::max(LarguraMinima, largura + 2 * Margem);
        n.altura = double(linhas.size()) * altura + 2 * Margem;
        // The start goes in the first layer, orders wherever the layout places them, and every end
        // kind in the last layer.
        n.camada = no.tipo == Tipo::Inicio ? LayoutDiagrama::Camada::Primeira
                 : no.tipo == Tipo::Ordem  ? LayoutDiagrama::Camada::Livre
                                           : LayoutDiagrama::Camada::Ultima;
        nos.push_back(n);
        m_legendas.push_back(std::move(linhas));
    }
    std::vector<LayoutDiagrama::Ligacao> ligacoes;
    const double alturaRotulo = medida.LineHeight(FonteLigacao);
    for (const GrafoRecolhimento::Ligacao &l : m_grafo.ligacoes)
        ligacoes.push_back({l.de, l.para, medida.Width(RotuloLigacao(l), FonteLigacao) + 1.0, alturaRotulo});
    m_disposicao = LayoutDiagrama::Dispoe(nos, ligacoes);
}

QRectF DiagramaRecolhimento::Caixa(int no) const
{
    const LayoutDiagrama::NoDisposto &n = m_disposicao.nos[size_t(no)];
    // The layout gives a box by its centre. E.g. a centre x of 50 with a width of 30 gives a left
    // edge of 35.
    return {n.x - n.largura / 2, n.y - n.altura / 2, n.largura, n.altura};
}

int DiagramaRecolhimento::NoEm(QPointF ponto) const
{
    // Linear scan in node order, so where boxes overlap the lower index wins.
    for (size_t i = 0; i < m_disposicao.nos.size(); ++i)
        if (Caixa(int(i)).contains(ponto))
            return int(i);
    return -1;
}

void DiagramaRecolhimento::Emite(TppEmitContext &ctx, double x, double y, double escala) const
{
    // Maps a point in diagram millimetres to the page: scaled, then offset by (x, y).
    const auto em = [&](QPointF p) { return QPointF(x + p.x() * escala, y + p.y() * escala); };
    TppTextMeasure &medida = *ctx.measure;

    // Links first, so the boxes cover their ends.
    const int fonteLigacao = ctx.doc->FontIndex(Escalada(FonteLigacao, escala));
    const double alturaRotulo = medida.LineHeight(Escalada(FonteLigacao, escala));
    for (size_t i = 0; i < m_grafo.ligacoes.size(); ++i) {
        // The laid-out links are read by the same index as the graph's links.
        const LayoutDiagrama::LigacaoDisposta &d = m_disposicao.ligacoes[i];
        for (size_t p = 1; p < d.pontos.size(); ++p)
            Linha(ctx, em(d.pontos[p - 1]), em(d.pontos[p]), CinzaLigacao, 0.75);
        // The arrow head joins the polyline's last point to pontaEm, the tip.
        if (d.ponta && !d.pontos.empty()) {
            const QPointF base = em(d.pontos.back());
            const QPointF ponta = em(d.pontaEm);
            Linha(ctx, base, ponta, CinzaLigacao, 0.75);
            // The two sides of the head, at 25 degrees from the link.
            QLineF lado(ponta, base);
            lado.setLength(Seta * escala);
            for (const double angulo : {25.0, -25.0}) {
                QLineF l = lado;
                l.setAngle(lado.angle() + angulo);
                Linha(ctx, ponta, l.p2(), CinzaLigacao, 0.75);
            }
        }
        const QPointF r = em(d.rotulo);
        const QString texto = RotuloLigacao(m_grafo.ligacoes[i]);
        const double largura = medida.Width(texto, Escalada(FonteLigacao, escala));
        // The label is centred on the point the layout reserved for it.
        ctx.AddText(r.x() - largura / 2, r.y() - alturaRotulo / 2, largura, alturaRotulo, texto, fonteLigacao,
                    TppAlignment::Center);
    }

    const TppFont fonteNo = Escalada(FonteNo, escala);
    const int texto = ctx.doc->FontIndex(fonteNo);
    const int titulo = ctx.doc->FontIndex(Escalada(FonteTitulo, escala));
    TppFont vermelha = fonteNo;
    vermelha.Color = QColor(Vermelho);
    // A red copy of the node font, used only for the last caption line of a flagged node.
    const int alerta = ctx.doc->FontIndex(vermelha);
    const double altura = medida.LineHeight(fonteNo);
    for (size_t i = 0; i < m_grafo.nos.size(); ++i) {
        const GrafoRecolhimento::No &no = m_grafo.nos[i];
        const QRectF c = Caixa(int(i));
        const QPointF canto = em(c.topLeft());
        TppItem caixa;
        caixa.kind = TppItemKind::Rect;
        caixa.x = canto.x();
        caixa.y = canto.y();
        caixa.w = c.width() * escala;
        caixa.h = c.height() * escala;
        caixa.hasFill = true;
        caixa.fill = Preenchimento(no.tipo);
        caixa.hasPen = true;
        // A flagged node's box is outlined in red at twice the normal weight.
        caixa.color = no.verificar ? Vermelho : Preto;
        caixa.weight = no.verificar ? 1.5f : 0.75f;
        ctx.out->push_back(std::move(caixa));
        const QStringList &linhas = m_legendas[i];
        // Text spans the box minus its margins, scaled like everything else. Lines stack from the
        // top margin at the scaled line height and are shortened when they do not fit.
        const double largura = (c.width() - 2 * Margem) * escala;
        for (qsizetype l = 0; l < linhas.size(); ++l) {
            const bool ultima = l == linhas.size() - 1;
            // The first line uses the title font, the last line of a flagged node uses the red
            // font, and every other line uses the plain node font.
            const int fonte = l == 0 ? titulo : no.verificar && ultima ? alerta : texto;
            ctx.AddText(canto.x() + Margem * escala, canto.y() + Margem * escala + double(l) * altura,
                        largura, altura, linhas[l], fonte, TppAlignment::Center, TppTextFit::Shorten);
        }
    }
}
