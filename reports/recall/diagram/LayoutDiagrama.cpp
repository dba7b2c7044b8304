/*
 * Lays out the caller's boxes and links with Graphviz's dot layout and reads the positions back in
 * millimetres. Dispoe holds one process-wide mutex for the whole call. It builds a directed graph
 * whose nodes and edges are named after their index, so the result's vectors line up with the
 * input's. After gvLayout it converts Graphviz points (origin bottom-left, y up) to millimetres
 * from the top-left, y down, and samples each edge's Bézier pieces into a polyline. Contexto frees
 * the layout, the graph and the context on every exit, thrown or not.
 */
#include "reports/recall/diagram/LayoutDiagrama.h"

#include "platform/core/Exception.h"

#include <gvc.h>

#include <memory>
#include <mutex>

// The dot layout, linked in rather than found through Graphviz's plug-in
// configuration, so that the layout does not depend on that file.
extern "C" {
// Referenced by the embutidos table that Dispoe hands to gvContextPlugins.
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
}

namespace {

// 72 points to the inch and 25.4 mm to the inch: one point is about 0.3528 mm. Graphviz
// coordinates are in points.
constexpr double MmPorPonto = 25.4 / 72.0;
// Node width and height are given to Graphviz in inches.
constexpr double PolegadasPorMm = 1.0 / 25.4;
// Segments a cubic Bézier piece of a link is drawn with.
constexpr int SegmentosPorCurva = 8;

// A function-local static, built on first use and shared by every Dispoe call.
std::mutex &Trava()
{
    static std::mutex trava;
    return trava;
}

// Sets an attribute on a graph, node or edge (Graphviz takes non-const strings).
void Atributo(void *objeto, const char *nome, const QByteArray &valor)
{
    agsafeset(objeto, const_cast<char *>(nome), const_cast<char *>(valor.constData()), const_cast<char *>(""));
}

// Four decimals, e.g. 20 mm → "0.7874".
QByteArray Polegadas(double mm)
{
    return QByteArray::number(mm * PolegadasPorMm, 'f', 4);
}

// Frees in reverse order of creation. disposto is set only after gvLayout succeeds, so
// gvFreeLayout never runs on a graph that has no layout.
struct Contexto
{
    GVC_t *gvc = nullptr;
    Agraph_t *grafo = nullptr;
    bool disposto = false;
    ~Contexto()
    {
        if (disposto)
            gvFreeLayout(gvc, grafo);
        if (grafo)
            agclose(grafo);
        if (gvc)
            gvFreeContext(gvc);
    }
};

// Cubic Bézier at t in Bernstein form over the four control points at p. t = 0 gives p[0] and t =
// 1 gives p[3]; at t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8.
pointf PontoBezier(const pointf *p, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    pointf r;
    r.x = a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x;
    r.y = a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y;
    return r;
}

} // namespace

LayoutDiagrama::Resultado LayoutDiagrama::Dispoe(const std::vector<No> &nos, const std::vector<Ligacao> &ligacoes)
{
    // Held until return, throws included, because Graphviz keeps global state.
    const std::lock_guard<std::mutex> trava(Trava());
    static const lt_symlist_t embutidos[] = {
        {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
        {nullptr, nullptr},
    };
    agseterr(AGMAX); // failures come back as a status, not on standard error

    Contexto ctx;
    ctx.gvc = gvContextPlugins(embutidos, 0);
    ctx.grafo = agopen(const_cast<char *>("recolhimento"), Agdirected, nullptr);
    // Contexto frees whichever of the two was created.
    if (!ctx.gvc || !ctx.grafo)
        throw Exception(QStringLiteral("Não foi possível dispor o diagrama"));
    Agraph_t *g = ctx.grafo;
    // Ranks run left to right. nodesep and ranksep are in inches.
    Atributo(g, "rankdir", "LR");
    Atributo(g, "nodesep", "0.18");
    Atributo(g, "ranksep", "0.55");
    // Rank "source" and "sink" on these subgraphs put Primeira nodes on the first rank and Ultima
    // nodes on the last. Livre nodes belong to the root graph only.
    Agraph_t *primeira = agsubg(g, const_cast<char *>("primeira"), 1);
    Agraph_t *ultima = agsubg(g, const_cast<char *>("ultima"), 1);
    Atributo(primeira, "rank", "source");
    Atributo(ultima, "rank", "sink");

    std::vector<Agnode_t *> nodes;
    nodes.reserve(nos.size());
    for (size_t i = 0; i < nos.size(); ++i) {
        // Names n0, n1, … are unique, and index i also indexes the nodes vector and the result.
        const QByteArray nome = "n" + QByteArray::number(qulonglong(i));
        Agnode_t *n = agnode(g, const_cast<char *>(nome.constData()), 1);
        Atributo(n, "shape", "box");
        // Fixed size with an empty label, so each box is exactly largura × altura mm.
        Atributo(n, "fixedsize", "true");
        Atributo(n, "label", "");
        Atributo(n, "width", Polegadas(nos[i].largura));
        Atributo(n, "height", Polegadas(nos[i].altura));
        if (nos[i].camada == Camada::Primeira)
            agsubnode(primeira, n, 1);
        else if (nos[i].camada == Camada::Ultima)
            agsubnode(ultima, n, 1);
        nodes.push_back(n);
    }
    // Declares the edge attribute once, default empty, so agxset can set it per edge.
    Agsym_t *rotulo = agattr(g, AGEDGE, const_cast<char *>("label"), const_cast<char *>(""));
    std::vector<Agedge_t *> edges;
    edges.reserve(ligacoes.size());
    for (size_t i = 0; i < ligacoes.size(); ++i) {
        const Ligacao &l = ligacoes[i];
        // Checked before indexing nodes. A link out of range throws before any edge is made for
        // it.
        if (l.de < 0 || l.para < 0 || size_t(l.de) >= nodes.size() || size_t(l.para) >= nodes.size())
            throw Exception(QStringLiteral("Ligação do diagrama fora dos nós"));
        const QByteArray nome = "e" + QByteArray::number(qulonglong(i));
        Agedge_t *e = agedge(g, nodes[size_t(l.de)], nodes[size_t(l.para)], const_cast<char *>(nome.constData()), 1);
        // The HTML cell is sized in points, e.g. 10 mm / 0.3528 ≈ 28.35 → 28.
        if (l.larguraRotulo > 0) {
            // A label of the size asked for: an HTML-like table with a fixed cell.
            const QByteArray html = "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\"><TR><TD FIXEDSIZE=\"TRUE\" WIDTH=\""
                                    + QByteArray::number(qRound(l.larguraRotulo / MmPorPonto)) + "\" HEIGHT=\""
                                    + QByteArray::number(qRound(l.alturaRotulo / MmPorPonto))
                                    + "\"></TD></TR></TABLE>";
            // The HTML variant of the string makes dot read the table. The reference from
            // agstrdup_html is released once agxset has stored the value.
            char *texto = agstrdup_html(g, const_cast<char *>(html.constData()));
            agxset(e, rotulo, texto);
            agstrfree(g, texto);
        }
        edges.push_back(e);
    }

    // On failure the message comes from aglasterr, and disposto stays false.
    if (gvLayout(ctx.gvc, g, "dot") != 0)
        throw Exception(QStringLiteral("Não foi possível dispor o diagrama: %1").arg(QString::fromUtf8(aglasterr())));
    ctx.disposto = true;

    const boxf bb = GD_bb(g);
    // Shifts by the box's lower-left x and flips y about its top, so a point at bb.UR.y maps to 0.
    const auto ponto = [&](pointf p) { return QPointF((p.x - bb.LL.x) * MmPorPonto, (bb.UR.y - p.y) * MmPorPonto); };
    Resultado r;
    r.largura = (bb.UR.x - bb.LL.x) * MmPorPonto;
    r.altura = (bb.UR.y - bb.LL.y) * MmPorPonto;
    for (Agnode_t *n : nodes) {
        const QPointF c = ponto(ND_coord(n));
        // ND_coord is the centre. ND_width and ND_height are in inches, hence ×25.4.
        r.nos.push_back({c.x(), c.y(), ND_width(n) * 25.4, ND_height(n) * 25.4});
    }
    for (Agedge_t *e : edges) {
        LigacaoDisposta d;
        const splines *spl = ED_spl(e);
        // Only the first Bézier of the edge is read.
        if (spl && spl->size > 0) {
            const bezier &bz = spl->list[0];
            if (bz.sflag)
                d.pontos.push_back(ponto(bz.sp));
            // list holds 3k+1 control points, and each piece uses list[i..i+3]. The start point is
            // pushed once, then 8 samples per piece: size 7 gives two pieces and 17 points.
            for (int i = 0; i + 3 < bz.size; i += 3) {
                if (d.pontos.empty())
                    d.pontos.push_back(ponto(bz.list[i]));
                for (int s = 1; s <= SegmentosPorCurva; ++s)
                    d.pontos.push_back(ponto(PontoBezier(&bz.list[i], double(s) / SegmentosPorCurva)));
            }
            // The curve stops at the arrow's base, and ep is where the head ends.
            if (bz.eflag) {
                d.ponta = true;
                d.pontaEm = ponto(bz.ep);
            }
        }
        // Only when the layout placed the label; otherwise rotulo stays at (0, 0).
        if (ED_label(e) && ED_label(e)->set)
            d.rotulo = ponto(ED_label(e)->pos);
        r.ligacoes.push_back(std::move(d));
    }
    return r;
}
