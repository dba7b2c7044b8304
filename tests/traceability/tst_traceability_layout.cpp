// The traceability report's pages on a small demo plant, checked on the JSON
// page dump against the layout's positions (millimetres from the page's
// top-left: the left margin is 6.35 mm, so a position p from the margin is
// at 6.35 + p), within 0.1 mm.
#include "TraceabilityFixture.h"
#include "UserActions.h"

#include "framework/TNumEdit.h"
#include "platform/report/TppTextMeasure.h"
#include "platform/ui/TEdit.h"
#include "server/demo/DemoShowcase.h"

#include <QRegularExpression>

namespace showcase = orvex::demo::showcase;

namespace {

// Every position in this file is in millimetres from the page's top-left corner, so a layout
// offset p from the margin is checked as M + p; for example M + 1.9 is 8.25 mm from the page edge.
constexpr double M = 6.35;          // left and top margin
// Margin plus printable width gives the right edge, 6.35 + 197.3 = 203.65 mm, where full-width
// lines end and the page number must end.
constexpr double Width = 197.3;     // printable width
// Both bounds are inclusive in Near, so a value off by exactly 0.1 mm still passes.
constexpr double Tolerance = 0.1;

bool Near(double a, double b)
{
    return qAbs(a - b) <= Tolerance;
}

// A text item found somewhere in the document, with its page.
struct Found
{
    // A page of -1 marks "not found"; the default-constructed Found returned by Find keeps it and
    // an empty item.
    int page = -1;
    QJsonObject item;
    bool ok() const { return page >= 0; }
};

// Scans pages from fromPage onwards and, within a page, text items in dump order, returning the
// first match; later matches are ignored, so predicates must be narrow enough (text plus position)
// to pick one item.
Found Find(const QJsonObject &doc, const std::function<bool(const QJsonObject &)> &match, int fromPage = 0)
{
    for (int p = fromPage; p < Dump::Pages(doc).size(); ++p)
        for (const QJsonObject &item : Dump::OfKind(doc, p, "text"))
            if (match(item))
                return {p, item};
    return {};
}

// Exact, whole-string comparison: surrounding blanks or a shortened "…" text will not match.
Found FindText(const QJsonObject &doc, const QString &text, int fromPage = 0)
{
    return Find(doc, [&](const QJsonObject &i) { return i.value("text").toString() == text; }, fromPage);
}

// Compact JSON of one item, used only to make failure messages show the item's full position, size
// and flags.
QString Describe(const QJsonObject &item)
{
    return QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
}

// Where a text must stand: its left edge (or, right-aligned, its right
// edge), its size and weight.
void ExpectAt(const QJsonObject &item, double left, double size, bool bold, const char *what)
{
    // QVERIFY2 returns only from this helper, not from the calling test, so after a failure here
    // the caller keeps running; callers that must stop check QTest::currentTestFailed(). Size is
    // compared exactly, not within Tolerance.
    QVERIFY2(!item.isEmpty(), what);
    QVERIFY2(Near(Dump::X(item), left), qPrintable(QString("%1: %2").arg(what, Describe(item))));
    QVERIFY2(item.value("size").toDouble() == size, qPrintable(QString("%1: %2").arg(what, Describe(item))));
    QVERIFY2(item.value("bold").toBool() == bold, qPrintable(QString("%1: %2").arg(what, Describe(item))));
}

void ExpectEndingAt(const QJsonObject &item, double right, double size, bool bold, const char *what)
{
    // Besides the right edge, requires the item to be declared right-aligned, so a left-aligned
    // text that happens to end at the same place still fails.
    QVERIFY2(!item.isEmpty(), what);
    QVERIFY2(item.value("align").toString() == QLatin1String("right"), qPrintable(Describe(item)));
    QVERIFY2(Near(Dump::Right(item), right), qPrintable(QString("%1: %2").arg(what, Describe(item))));
    QVERIFY2(item.value("size").toDouble() == size, qPrintable(QString("%1: %2").arg(what, Describe(item))));
    QVERIFY2(item.value("bold").toBool() == bold, qPrintable(QString("%1: %2").arg(what, Describe(item))));
}

// Text items of a page whose top lies in [top, bottom).
QList<QJsonObject> Row(const QJsonObject &doc, int page, double top, double bottom)
{
    // The top bound is widened by Tolerance and the bottom bound is exclusive, so callers pass a
    // window such as [y, y + 1) to take the items printed on the same baseline as one found at y.
    QList<QJsonObject> items;
    for (const QJsonObject &item : Dump::OfKind(doc, page, "text"))
        if (Dump::Y(item) >= top - Tolerance && Dump::Y(item) < bottom)
            items << item;
    return items;
}

// First item of the row with exactly this text, or an empty object, which the Expect helpers then
// report with their own label.
QJsonObject InRow(const QList<QJsonObject> &row, const QString &text)
{
    for (const QJsonObject &item : row)
        if (item.value("text").toString() == text)
            return item;
    return {};
}

// Defaults describe a line spanning the full printable width from the left margin; narrower lines
// such as the summaries' need x and w given.
bool HasLine(const QJsonObject &doc, int page, double y, double x = M, double w = Width)
{
    for (const QJsonObject &line : Dump::OfKind(doc, page, "line"))
        if (Near(Dump::Y(line), y) && Near(Dump::X(line), x) && Near(Dump::W(line), w))
            return true;
    return false;
}

// Matches on fill colour string plus left edge and width only; the rectangle's top is left to the
// caller to check.
QJsonObject Rect(const QJsonObject &doc, int page, const QString &fill, double x, double w)
{
    for (const QJsonObject &rect : Dump::OfKind(doc, page, "rect"))
        if (rect.value("fill").toString() == fill && Near(Dump::X(rect), x) && Near(Dump::W(rect), w))
            return rect;
    return {};
}

// A column of a summary: heading, its position at level 1 and 2 (where a
// right-aligned one ends).
struct Column
{
    // level1 and level2 are offsets from the margin; for a right-aligned heading they are where
    // its text ends, otherwise where it starts.
    QString heading;
    double level1;
    double level2;
    bool right = false;
};

const double HeaderHeight = 1.6042 * 25.4;   // 40.75 mm
// Label mode drops the 18.75 mm filter region checked in pageHeader, so its header is 40.75 −
// 18.75 = 22.0 mm.
const double LabelHeaderHeight = HeaderHeight - 18.75;

// Where a text item's characters are drawn, left to right (blanks at its
// ends left out), with the engine's own measure and the item's scale.
QPair<double, double> Drawn(const QJsonObject &item)
{
    // Recomputes the drawn extent from the item's font and text instead of trusting its box, which
    // is how Faults detects text that spills outside the box.
    const QString text = item.value("text").toString();
    const TppFont font(item.value("font").toString(), item.value("size").toDouble(), item.value("bold").toBool(),
                       item.value("italic").toBool());
    TppTextMeasure &measure = TppTextMeasure::Instance();
    // A missing scale means the text was not squeezed, hence the 1.0 default.
    const double scale = item.value("scale").toDouble(1.0);
    const double width = measure.Width(text, font) * scale;
    const QString align = item.value("align").toString();
    // The text's left edge by alignment: right-aligned ends at the box's right edge; centred
    // splits the spare room, so a 20 mm wide box at x = 10 holding 12 mm of text starts at 10 +
    // (20 − 12) / 2 = 14; anything else starts at x.
    const double left = align == QLatin1String("right")    ? Dump::Right(item) - width
                        : align == QLatin1String("center") ? Dump::X(item) + (Dump::W(item) - width) / 2
                                                           : Dump::X(item);
    // Counts leading and trailing whitespace by stripping it from a copy; an all-blank text counts
    // its whole length for both, but Faults skips such texts before calling this.
    const qsizetype lead = text.size() - QString(text).remove(QRegularExpression("^\\s+")).size();
    const qsizetype trail = text.size() - QString(text).remove(QRegularExpression("\\s+$")).size();
    // The returned pair is the first and last inked positions: the measured widths of the leading
    // and trailing blanks, scaled like the text, are moved inside from both ends.
    return {left + measure.Width(text.left(lead), font) * scale,
            left + width - measure.Width(text.right(trail), font) * scale};
}

// The faults a reader would see on the pages: two texts of one line that
// overlap or stand closer than 0.5 mm, a text drawn outside its box or
// narrower than 70 % without ending in "…" or being an identifier, an
// identifier not whole, a heading with nothing under it on its page.
QStringList Faults(const QJsonObject &doc)
{
    // The three full-pattern checks only apply to texts that already look like the start of such
    // an identifier (see the conditions below), so ordinary texts are never held to these shapes.
    static const QRegularExpression cnpj("^\\d\\d\\.\\d{3}\\.\\d{3}/\\d{4}-\\d\\d$");
    static const QRegularExpression certificate("^GR-\\d{4}/\\d{5}$");
    static const QRegularExpression gta("^[A-Z]{2}-\\d{6}$");
    // The body ends where the footer line is drawn: 297 − 6.35 − 5.3 = 285.35 mm, the same top
    // that pageFooter checks.
    const double bodyBottom = 297.0 - M - 5.3;
    // The dump rounds positions and scales to 3 decimals.
    const double Rounding = 0.025;
    // Faults are collected for every page rather than stopping at the first, so one failure
    // message can list several.
    QStringList faults;
    for (int p = 0; p < Dump::Pages(doc).size(); ++p) {
        // Texts are grouped into printed lines by their top rounded to hundredths of a millimetre;
        // items whose tops differ by even 0.01 mm land in different groups and are never compared
        // for closeness.
        QMap<qint64, QList<QJsonObject>> lines;
        for (const QJsonObject &item : Dump::OfKind(doc, p, "text")) {
            const QString text = item.value("text").toString();
            // Blank texts are skipped entirely: they have no ink to overlap and are not checked
            // for boxes or identifiers.
            if (text.trimmed().isEmpty())
                continue;
            lines[qRound64(Dump::Y(item) * 100)] << item;
            const auto [left, right] = Drawn(item);
            // The Rounding slack on both sides keeps three-decimal rounding in the dump from
            // reporting a text that exactly fills its box.
            if (left < Dump::X(item) - Rounding || right > Dump::Right(item) + Rounding)
                faults << "outside its box: " + Describe(item);
            // A text that starts like a tax number, starts with "GR-", or is two capitals, a dash
            // and digits must match the full pattern; a cut-off value such as "AB-123" fails the
            // six-digit rule.
            if ((text.contains(QRegularExpression("^\\d\\d\\.\\d{3}\\.\\d{3}/")) && !cnpj.match(text).hasMatch())
                || (text.startsWith("GR-") && !certificate.match(text).hasMatch())
                || (QRegularExpression("^[A-Z]{2}-\\d+$").match(text).hasMatch() && !gta.match(text).hasMatch()))
                faults << "identifier not whole: " + Describe(item);
            const bool shortened = text.endsWith(QChar(0x2026));
            // Only a text ending in the ellipsis character is checked here, and only for a scale
            // under 0.699, that is below 70 % allowing for rounding.
            if (shortened && item.value("scale").toDouble(1.0) < 0.699)
                faults << "shortened below 70 %: " + Describe(item);
            // A summary's or the history's heading has a line below it on its page.
            if (item.value("bold").toBool() && (text.startsWith("Origem da Matéria-Prima") || text.startsWith("Sobras")
                                                || text == QLatin1String("Histórico de Movimentação"))) {
                const double y = Dump::Y(item);
                // The heading counts as followed when some text on the same page starts at least
                // 8.5 mm below it and above the body's bottom.
                const bool followed = !Row(doc, p, y + 8.5, bodyBottom).isEmpty();
                if (!followed)
                    faults << "heading alone at the page's end: " + Describe(item);
            }
        }
        for (QList<QJsonObject> &line : lines) {
            // Within a line, items are ordered by where their ink starts, not by dump order, so
            // neighbours are the visually adjacent texts.
            std::sort(line.begin(), line.end(),
                      [](const QJsonObject &a, const QJsonObject &b) { return Drawn(a).first < Drawn(b).first; });
            // A gap under 0.5 − 0.025 = 0.475 mm is reported; overlapping texts give a negative
            // gap and are reported the same way.
            for (qsizetype i = 1; i < line.size(); ++i)
                if (Drawn(line[i]).first - Drawn(line[i - 1]).second < 0.5 - Rounding)
                    faults << QString("too close on page %1: %2 | %3")
                                  .arg(p + 1)
                                  .arg(Describe(line[i - 1]), Describe(line[i]));
        }
    }
    return faults;
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry a QList<Column> in the summaries data table.
Q_DECLARE_METATYPE(QList<Column>)

class TstTraceabilityLayout : public QObject
{
    Q_OBJECT

    TraceabilityFixture fx;
    // Both documents are built once in initTestCase and read by every test; later tests that
    // change the database do not alter them.
    QJsonObject byOrder;   // order 1001
    QJsonObject byLabel;   // the rich showcase label

    // Shows a fresh form, lets the caller fill the filter, clicks the view button and returns the
    // first captured preview; if nothing was captured, value(0) yields an empty object, which the
    // page-count checks in initTestCase reject.
    QJsonObject Run(const std::function<void(TraceabilityFixture::Form &)> &fill)
    {
        auto form = TraceabilityFixture::ShowForm();
        fill(form);
        User::Click(form->B_Visualiza);
        return fx.TakePreviews().value(0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.Start());
        // Capturing must be switched on before the first Run, or TakePreviews would have nothing
        // to return.
        fx.CapturePreviews();
        byOrder = Run([](auto &form) { User::Fill(form->edtOP, QString::number(showcase::kOrder)); });
        byLabel = Run([](auto &form) { User::Fill(form->edtEtiqueta, showcase::kRichLabel); });
        QVERIFY(Dump::Pages(byOrder).size() >= 2);
        QVERIFY(Dump::Pages(byLabel).size() >= 1);
        // Both runs must come out on A4 portrait pages, 210 × 297 mm, since every position check
        // assumes that page.
        for (const QJsonObject *doc : {&byOrder, &byLabel}) {
            QJsonObject page = Dump::Pages(*doc).at(0).toObject();
            QCOMPARE(page.value("width").toDouble(), 210.0);
            QCOMPARE(page.value("height").toDouble(), 297.0);
        }
    }
    void cleanupTestCase() { fx.Stop(); }

    void pageHeader()
    {
        // Logo, title, line.
        QList<QJsonObject> images = Dump::OfKind(byOrder, 0, "image");
        QVERIFY(!images.isEmpty());
        const QJsonObject logo = images.first();
        // Logo top-left at 7.95 mm, 7.65 mm and size 41.0 × 16.1 mm, all within 0.1 mm.
        QVERIFY(Near(Dump::X(logo), M + 1.6) && Near(Dump::Y(logo), M + 1.3));
        QVERIFY(Near(Dump::W(logo), 41.0) && Near(Dump::H(logo), 16.1));
        const QJsonObject title = Dump::Text(byOrder, 0, "Rastreabilidade por Produção");
        ExpectEndingAt(title, M + 196.3, 14, true, "title");
        QVERIFY(Near(Dump::Y(title), M + 11.4));
        QVERIFY(HasLine(byOrder, 0, M + 18.3));

        // The filter values: captions ending at 30.4, values from 31.75, in a
        // region from 19.0 closed by a line at its bottom.
        const char *const captions[] = {"Empresa:", "Ordem Produção:", "Produto:", "Data Produção:"};
        // An empty entry means the value's position and style are checked but not its text.
        const QStringList values = {"1 - FRIGORÍFICO BOI DOURADO LTDA", "", "-", "-"};
        // Starting at the region's top, each caption must lie strictly below the previous one, so
        // the four captions appear in this order, all above the line at M + 37.75.
        double lastY = M + 19.0;
        for (int i = 0; i < 4; ++i) {
            const QJsonObject caption = Dump::Text(byOrder, 0, captions[i]);
            ExpectEndingAt(caption, M + 30.4, 8, false, captions[i]);
            QVERIFY(Dump::Y(caption) > lastY && Dump::Y(caption) < M + 19.0 + 18.75);
            lastY = Dump::Y(caption);
            const QList<QJsonObject> row = Row(byOrder, 0, Dump::Y(caption), Dump::Y(caption) + 1);
            QJsonObject value;
            // The value is the last item on the caption's baseline whose text differs from the
            // caption.
            for (const QJsonObject &item : row)
                if (item.value("text").toString() != QLatin1String(captions[i]))
                    value = item;
            ExpectAt(value, M + 31.75, 8, false, captions[i]);
            if (!values[i].isEmpty())
                QCOMPARE(value.value("text").toString(), values[i]);
        }
        QVERIFY(Dump::Text(byOrder, 0, "Ordem Produção:").isEmpty() == false);
        // The filter region closes with a full-width line at M + 19.0 + 18.75 = 44.1 mm.
        QVERIFY(HasLine(byOrder, 0, M + 19.0 + 18.75));

        // Label mode: no filter values, a shorter header.
        QVERIFY(Dump::Text(byLabel, 0, "Empresa:").isEmpty());
        // In label mode the closing line of the filter region must be absent while the title line
        // at M + 18.3 stays.
        QVERIFY(!HasLine(byLabel, 0, M + 19.0 + 18.75));
        QVERIFY(HasLine(byLabel, 0, M + 18.3));
    }

    void orderAndProcessHeaders()
    {
        // The order's grey box under the full header.
        const double top = M + HeaderHeight;
        const QJsonObject box = Rect(byOrder, 0, "#d7d7d7", M, Width);
        QVERIFY(!box.isEmpty());
        QVERIFY(Near(Dump::Y(box), top + 1.1) && Near(Dump::H(box), 5.8));
        // Takes every text whose top falls inside the grey box, which is where all of the order's
        // fields stand.
        const QList<QJsonObject> line = Row(byOrder, 0, Dump::Y(box), Dump::Y(box) + Dump::H(box));
        ExpectAt(InRow(line, "OP:"), M + 1.9, 8, true, "OP:");
        ExpectAt(InRow(line, "1001"), M + 7.4, 8, true, "order");
        ExpectAt(InRow(line, "Data Programação:"), M + 87.8, 8, false, "Data Programação:");
        ExpectAt(InRow(line, "15/03/2024"), M + 114.8, 8, false, "scheduled");
        ExpectAt(InRow(line, "Data Encerramento:"), M + 141.6, 8, false, "Data Encerramento:");
        // The description is located by position, 25.7 mm from the margin on the first boxed
        // item's baseline, because its text is checked only by prefix.
        const QJsonObject description = Find(byOrder, [&](const QJsonObject &i) {
                                            return Near(Dump::X(i), M + 25.7) && Near(Dump::Y(i), Dump::Y(line[0]));
                                        }).item;
        QVERIFY(description.value("text").toString().startsWith("INDUSTRIALIZADOS"));
        QVERIFY(Dump::Text(byLabel, 0, "Data Programação:").isEmpty());

        // A process header with a sequence: "Processo:", the sequence ending
        // at 23.1, " - ", the process from 26.2; a line; the headings; a line.
        const Found porcionamento = Find(byOrder, [](const QJsonObject &i) {
            return i.value("text").toString() == QLatin1String("PORCIONAMENTO") && Near(Dump::X(i), M + 26.2);
        });
        QVERIFY(porcionamento.ok());
        const int p = porcionamento.page;
        const double y = Dump::Y(porcionamento.item);
        const QList<QJsonObject> header = Row(byOrder, p, y, y + 1);
        ExpectAt(InRow(header, "Processo:"), M + 1.9, 8, true, "Processo:");
        QVERIFY(porcionamento.item.value("bold").toBool());
        // The sequence is the last all-digit text on the header baseline; it must be bold and
        // right-aligned, ending at 17.5 + 5.6 = 23.1 mm from the margin.
        QJsonObject sequence;
        for (const QJsonObject &item : header)
            if (QRegularExpression("^\\d+$").match(item.value("text").toString()).hasMatch())
                sequence = item;
        ExpectEndingAt(sequence, M + 17.5 + 5.6, 8, true, "sequence");
        // The column headings are searched 3 to 8 mm below the process header.
        const QList<QJsonObject> headings = Row(byOrder, p, y + 3, y + 8);
        ExpectAt(InRow(headings, "Produto"), M + 1.9, 8, false, "Produto");
        ExpectAt(InRow(headings, "Descrição"), M + 16.1, 8, false, "Descrição");
        ExpectEndingAt(InRow(headings, "Ordem Venda"), M + 118.0, 8, false, "Ordem Venda");
        ExpectAt(InRow(headings, "Mercado"), M + 119.6, 8, false, "Mercado");
        ExpectEndingAt(InRow(headings, "Quantidade"), M + 175.4, 8, false, "Quantidade");
        ExpectEndingAt(InRow(headings, "Peso"), M + 196.9, 8, false, "Peso");
        const double headingY = Dump::Y(InRow(headings, "Produto"));
        int linesAbove = 0, linesBelow = 0;
        // Only full-width lines count; exactly one must lie between the process header and the
        // headings, and one within 5 mm below the headings.
        for (const QJsonObject &l : Dump::OfKind(byOrder, p, "line")) {
            if (!Near(Dump::X(l), M) || !Near(Dump::W(l), Width))
                continue;
            linesAbove += Dump::Y(l) > y && Dump::Y(l) < headingY;
            linesBelow += Dump::Y(l) > headingY && Dump::Y(l) < headingY + 5;
        }
        QCOMPARE(linesAbove, 1);
        QCOMPARE(linesBelow, 1);
    }

    // One production line per row, the columns under their headings, and
    // the process totals.
    void productionLinesAndTotals()
    {
        // "CHINA" is matched at the market column's position, 119.7 mm from the margin, so a
        // production line is found rather than some other occurrence.
        const Found market = Find(byOrder, [](const QJsonObject &i) {
            return i.value("text").toString() == QLatin1String("CHINA") && Near(Dump::X(i), M + 119.7);
        });
        QVERIFY(market.ok());
        const QList<QJsonObject> line = Row(byOrder, market.page, Dump::Y(market.item), Dump::Y(market.item) + 1);
        // Exactly six texts on the line, three left-aligned and three right-aligned, each at its
        // column; any extra or misplaced text changes the counts.
        QCOMPARE(line.size(), 6);
        int left = 0, right = 0;
        QJsonObject weightOfLine;
        for (const QJsonObject &item : line) {
            QCOMPARE(item.value("size").toDouble(), 8.0);
            QVERIFY(!item.value("bold").toBool());
            if (item.value("align").toString() == QLatin1String("right"))
                right += Near(Dump::Right(item), M + 118.0) || Near(Dump::Right(item), M + 175.4)
                         || Near(Dump::Right(item), M + 177.8 + 19.05);
            else
                left += Near(Dump::X(item), M + 1.9) || Near(Dump::X(item), M + 16.1) || Near(Dump::X(item), M + 119.7);
            if (Near(Dump::Right(item), M + 177.8 + 19.05))
                weightOfLine = item;
        }
        QCOMPARE(left, 3);
        QCOMPARE(right, 3);
        // The net weight with two decimals.
        QVERIFY(QRegularExpression("^[\\d.]+,\\d\\d$").match(weightOfLine.value("text").toString()).hasMatch());

        const Found total = FindText(byOrder, "Total Processo:");
        QVERIFY(total.ok());
        ExpectAt(total.item, M + 1.9, 9, true, "Total Processo:");
        QJsonObject boxes, weight;
        for (const QJsonObject &item : Row(byOrder, total.page, Dump::Y(total.item), Dump::Y(total.item) + 1)) {
            if (Near(Dump::Right(item), M + 175.4))
                boxes = item;
            if (Near(Dump::Right(item), M + 196.9))
                weight = item;
        }
        ExpectEndingAt(boxes, M + 175.4, 8, true, "box total");
        ExpectEndingAt(weight, M + 196.9, 8, true, "weight total");
        QVERIFY(QRegularExpression("^[\\d.]+,\\d\\d$").match(weight.value("text").toString()).hasMatch());
        QVERIFY(HasLine(byOrder, total.page, Dump::Y(total.item) - 0.7));
        // Label mode prints no production lines, so it has no process totals either.
        QVERIFY(!FindText(byLabel, "Total Processo:").ok());
    }

    // Each summary: its title (TIPO), its headings between two lines, each
    // heading above the fields of its column; level 2 moved to the right on
    // a grey background.
    void summaries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("titleLeft");
        QTest::addColumn<QList<Column>>("columns");

        // Heading positions as offsets from the margin for level 1 and level 2; level 2 sits about
        // 5.8 to 6.4 mm further right.
        const QList<Column> abate = {
            {"Abate", 7.2, 13.5},          {"Lote", 21.2, 26.0},   {"Produtor", 27.0, 32.8},
            {"Propriedade", 59.5, 65.4},   {"Inscrição Produtor", 91.3, 97.1},
            {"O.C.", 119.3, 125.2, true},  {"N.F", 120.9, 126.8},  {"GTA", 131.0, 136.8},
            {"Cert. Sanitário", 140.5, 146.3}, {"Matéria-Prima", 158.2, 164.1}};
        const QList<Column> recepcao = {
            {"Recepção", 8.2, 14.0},   {"O.Recebimento", 22.5, 28.3}, {"Fornecedor", 40.8, 46.6},
            {"CNPJ", 73.6, 79.4},      {"Orgão Sanitário", 94.7, 100.6}, {"O.C.", 114.1, 119.9},
            {"N.F", 126.8, 132.6},     {"Cert. Sanitário", 138.1, 144.0}, {"Matéria-Prima", 156.6, 162.5}};
        const QList<Column> sobras = {{"Produção", 9.5, 15.9},        {"OP", 26.5, 32.8},
                                      {"Descrição OP", 38.3, 44.7},   {"Linha Produção", 86.2, 92.6},
                                      {"Processo", 119.9, 126.2},     {"Matéria-Prima", 145.8, 152.1}};
        // The level-2 rows use the same column lists with the title shifted 5.8 mm right; the 1002
        // titles belong to the origin order nested under order 1001.
        QTest::newRow("slaughter") << "Origem da Matéria-Prima da OP 1001: Abate" << 1 << 9.0 << abate;
        QTest::newRow("receiving") << "Origem da Matéria-Prima da OP 1001: Recepção por Compra / Transferência" << 1
                                   << 9.3 << recepcao;
        QTest::newRow("origin orders") << "Origem da Matéria-Prima da OP 1001: Ordem de Produção" << 1 << 9.3
                                       << sobras;
        QTest::newRow("leftovers") << "Sobras de Produção utilizados na OP 1001" << 1 << 9.3 << sobras;
        // For the level-2 slaughter row the title is expected at 9.0 + 5.8 = 14.8 mm from the
        // margin.
        QTest::newRow("slaughter, level 2") << "Origem da Matéria-Prima da OP 1002: Abate" << 2 << 9.0 + 5.8 << abate;
        QTest::newRow("receiving, level 2")
            << "Origem da Matéria-Prima da OP 1002: Recepção por Compra / Transferência" << 2 << 9.3 + 5.8
            << recepcao;
        QTest::newRow("origin orders, level 2") << "Origem da Matéria-Prima da OP 1002: Ordem de Produção" << 2
                                                << 9.3 + 5.8 << sobras;
    }

    void summaries()
    {
        QFETCH(QString, title);
        QFETCH(int, level);
        QFETCH(double, titleLeft);
        QFETCH(QList<Column>, columns);

        // The title is matched both by text and position, which tells a level-1 title from a
        // level-2 one with the same wording.
        const Found tipo = Find(byOrder, [&](const QJsonObject &i) {
            return i.value("text").toString() == title && Near(Dump::X(i), M + titleLeft);
        });
        QVERIFY2(tipo.ok(), qPrintable(title));
        QCOMPARE(tipo.item.value("size").toDouble(), 8.0);
        QVERIFY(tipo.item.value("bold").toBool());
        const int p = tipo.page;
        const double y = Dump::Y(tipo.item);

        // Level 1: the icon before the title; level 2: the grey background
        // from 13.2 mm to the right edge behind it.
        if (level == 1) {
            bool icon = false;
            for (const QJsonObject &image : Dump::OfKind(byOrder, p, "image"))
                icon |= Near(Dump::X(image), M + 2.1) && Near(Dump::W(image), 4.5) && Near(Dump::H(image), 3.4)
                        && qAbs(Dump::Y(image) - y) < 1;
            QVERIFY(icon);
        } else {
            // Level 2's grey band runs from 13.2 mm to the printable right edge: width 197.3 −
            // 13.2 = 184.1 mm.
            const QJsonObject grey = Rect(byOrder, p, "#e8e8e8", M + 13.2, Width - 13.2);
            QVERIFY(!grey.isEmpty());
        }

        // The headings, 7 points ("Matéria-Prima" of the origin summaries: 8).
        const QList<QJsonObject> headings = Row(byOrder, p, y + 3, y + 7);
        QList<double> starts;
        for (const Column &c : columns) {
            const QJsonObject h = InRow(headings, c.heading);
            const double at = M + (level == 1 ? c.level1 : c.level2);
            // Only the six-column list takes 8 points for "Matéria-Prima"; the slaughter (ten
            // columns) and receiving (nine) lists print it at 7 like the other headings.
            const double size = c.heading == QStringLiteral("Matéria-Prima") && columns.size() == 6 ? 8 : 7;
            if (c.right)
                ExpectEndingAt(h, at, size, false, qPrintable(c.heading));
            else
                ExpectAt(h, at, size, false, qPrintable(c.heading));
            // The Expect helpers cannot end this test themselves, so it stops here before later
            // steps read a missing heading.
            if (QTest::currentTestFailed())
                return;
            // Collected heading positions are the places each detail field below must start or end
            // at.
            starts << at;
        }
        // The first item of the heading row supplies the reference height for the two rules and
        // the detail line.
        const double headingY = Dump::Y(headings.first());
        const double lineLeft = M + (level == 1 ? 7.2 : 13.2);
        // The rules run from lineLeft to the right edge: at level 1, lineLeft = 6.35 + 7.2 = 13.55
        // and width 6.35 + 197.3 − 13.55 = 190.1, ending at 203.65 mm.
        QVERIFY(HasLine(byOrder, p, headingY - 0.6, lineLeft, M + Width - lineLeft));
        QVERIFY(HasLine(byOrder, p, headingY + 3.5, lineLeft, M + Width - lineLeft));

        // The first detail line: every field under a heading.
        const QList<QJsonObject> fields = Row(byOrder, p, headingY + 4, headingY + 7.5);
        // The detail line is read from 4 to 7.5 mm below the headings and must carry at least
        // three fields.
        QVERIFY(fields.size() >= 3);
        for (const QJsonObject &f : fields) {
            QCOMPARE(f.value("size").toDouble(), 7.0);
            // A right-aligned field is placed by its right edge and any other by its left edge,
            // matching how the heading positions were recorded.
            const double edge = f.value("align").toString() == QLatin1String("right") ? Dump::Right(f) : Dump::X(f);
            QVERIFY2(std::any_of(starts.begin(), starts.end(), [&](double s) { return Near(edge, s); }),
                     qPrintable(Describe(f)));
        }
    }

    // In the origin summary a value equal to the one on the line above is
    // left blank: consecutive lines never repeat the origin order's number,
    // and an order with several lines prints its number once.
    void originSummarySuppressesRepeatedValues()
    {
        int suppressed = 0;
        for (int p = 0; p < Dump::Pages(byOrder).size(); ++p) {
            // Level-1 origin lines: those with a raw material at 145.8 mm.
            QList<double> rows;
            // Rows are identified by a 7-point text at 145.8 mm from the margin, the raw-material
            // column of the six-column summary at level 1.
            for (const QJsonObject &i : Dump::OfKind(byOrder, p, "text"))
                if (Near(Dump::X(i), M + 145.8) && i.value("size").toDouble() == 7.0)
                    rows << Dump::Y(i);
            QString previous;
            // Starting far above the page means the first row on each page is never treated as
            // adjacent.
            double previousY = -100;
            for (double y : rows) {
                QString order;
                // A row's order number is the text at 26.5 mm on the row's baseline; none there
                // means the value was left blank.
                for (const QJsonObject &i : Row(byOrder, p, y, y + 0.5))
                    if (Near(Dump::X(i), M + 26.5))
                        order = i.value("text").toString();
                // Consecutive detail lines are 3.2 mm apart; rows separated by anything else, such
                // as a new summary, are not compared.
                const bool adjacent = Near(y - previousY, 3.2);
                if (adjacent && !order.isEmpty())
                    QVERIFY2(order != previous, qPrintable(order));
                suppressed += adjacent && order.isEmpty();
                // A blank row keeps the last printed number as the one to compare with, so a
                // repeated number after a blank run is still caught.
                if (!order.isEmpty())
                    previous = order;
                previousY = y;
            }
        }
        // At least one blank must occur, or the suppression was never exercised by the demo data.
        QVERIFY(suppressed > 0);
    }

    void labelCard()
    {
        // The label card is a 22 mm grey panel across the full printable width.
        const QJsonObject panel = Rect(byLabel, 0, "#dadada", M, Width);
        QVERIFY(!panel.isEmpty());
        QVERIFY(Near(Dump::H(panel), 22.0));
        // Under the short header and the process header (11.6 mm).
        const double detail = M + LabelHeaderHeight + 11.6;
        QVERIFY(Near(Dump::Y(panel), detail + 12.7));

        const QJsonObject etiqueta = Dump::Text(byLabel, 0, "Etiqueta:");
        ExpectAt(etiqueta, M + 1.9, 9, true, "Etiqueta:");
        QVERIFY(Near(Dump::Y(etiqueta), detail + 8.2));
        const QList<QJsonObject> first = Row(byLabel, 0, detail + 8.2, detail + 9);
        QJsonObject number = InRow(first, showcase::kRichLabel);
        QVERIFY(number.value("bold").toBool() && number.value("size").toDouble() == 9.0);

        // Each cell gives its row as an offset from the detail's top, where its caption ends, and
        // where its value starts.
        struct Cell
        {
            const char *caption;
            double row;
            double captionEnd;
            double valueLeft;
            const char *value;   // a pattern of the value's text
        };
        // Four columns of cells: captions end at 26.5, 77.3, 119.1 or 154.0 mm from the margin and
        // values start 0.5 to 1.5 mm after them.
        const Cell cells[] = {
            {"Produto:", 14.3, 26.5, 27.0, "^10007 - PICANHA"},
            {"Situação Atual:", 14.3, 154.0, 155.0, "^Devolvida$"},
            {"OP:", 20.4, 26.5, 27.0, "^1002$"},
            {"Peso Bruto:", 20.4, 77.3, 78.8, "^\\d+,\\d{3}$"},
            {"Peça:", 20.4, 119.1, 120.4, "^\\d+$"},
            {"Pallet:", 20.4, 154.0, 155.0, "^\\d+$"},
            {"Data Produção:", 24.9, 26.5, 27.0, "^14/03/2024$"},
            {"Tara:", 24.9, 77.3, 78.8, "^\\d+,\\d{3}$"},
            {"Câmara:", 24.9, 154.0, 155.0, "^CÂMARA"},
            {"Data Validade:", 29.4, 26.5, 27.0, "^\\d\\d/\\d\\d/\\d{4}$"},
            {"Peso Liquido:", 29.4, 77.3, 78.8, "^\\d+,\\d{3}$"},
            {"Endereço:", 29.4, 154.0, 155.0, "^RUA"},
        };
        for (const Cell &cell : cells) {
            const QList<QJsonObject> row = Row(byLabel, 0, detail + cell.row, detail + cell.row + 1);
            const QJsonObject caption = InRow(row, cell.caption);
            ExpectEndingAt(caption, M + cell.captionEnd, 8, false, cell.caption);
            QJsonObject value;
            // The value is the last item on the cell's row starting at the value position, so a
            // neighbouring column's value is not taken.
            for (const QJsonObject &item : row)
                if (Near(Dump::X(item), M + cell.valueLeft))
                    value = item;
            ExpectAt(value, M + cell.valueLeft, 8, true, cell.caption);
            // Patterns pin only what the showcase data fixes; weights accept any digits with three
            // decimals after a comma.
            QVERIFY2(QRegularExpression(cell.value).match(value.value("text").toString()).hasMatch(),
                     qPrintable(Describe(value)));
        }
        // No production line in label mode.
        QVERIFY(Dump::Text(byLabel, 0, "MERCADO INTERNO").isEmpty());
    }

    void movementHistory()
    {
        const Found title = FindText(byLabel, "Histórico de Movimentação");
        QVERIFY(title.ok());
        ExpectAt(title.item, M + 1.8, 9, true, "history title");
        const double y = Dump::Y(title.item);
        // The history headings are searched 3 to 8 mm below its title, like the summaries'
        // headings.
        const QList<QJsonObject> headings = Row(byLabel, title.page, y + 3, y + 8);
        ExpectAt(InRow(headings, "Data"), M + 2.4, 7, false, "Data");
        ExpectAt(InRow(headings, "Operação"), M + 23.8, 7, false, "Operação");
        ExpectAt(InRow(headings, "Detalhes"), M + 46.0, 7, false, "Detalhes");
        // Newest first: the return, then the invoice.
        const Found devolucao = FindText(byLabel, "Devolução", title.page);
        const Found faturamento = FindText(byLabel, "Faturamento", title.page);
        QVERIFY(devolucao.ok() && faturamento.ok());
        ExpectAt(devolucao.item, M + 23.8, 7, false, "operation");
        // Pairs compare page first, then height, so the return must come earlier in reading order
        // even across a page break.
        QVERIFY(std::pair(devolucao.page, Dump::Y(devolucao.item))
                < std::pair(faturamento.page, Dump::Y(faturamento.item)));
        // The return's detail block is taken as the 11 mm below its top.
        const QList<QJsonObject> row = Row(byLabel, devolucao.page, Dump::Y(devolucao.item),
                                           Dump::Y(devolucao.item) + 11.0);
        int left = 0, right = 0;
        for (const QJsonObject &item : row) {
            if (item.value("text").toString().trimmed().isEmpty())
                continue;   // the lines the history leaves blank
            // Two detail columns of 74.2 mm each: the left one from 46.0 mm and the right one from
            // 122.4 mm, leaving a 2.2 mm gap after 46.0 + 74.2 = 120.2.
            left += Near(Dump::X(item), M + 46.0) && Near(Dump::W(item), 74.2);
            right += Near(Dump::X(item), M + 122.4) && Near(Dump::W(item), 74.2);
        }
        QCOMPARE(left, 3);    // invoice, category, customer
        QCOMPARE(right, 1);   // the return report
    }

    // Every value whole and apart from its neighbours, no heading alone at a
    // page's end; also with names and descriptions of 60 characters.
    void valuesAreWholeAndApart()
    {
        for (const QJsonObject *doc : {&byOrder, &byLabel}) {
            const QStringList faults = Faults(*doc);
            // Only the first five faults are printed to keep the message readable.
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));
        }
        // Pads every entity name with filler words to 60 characters; the change stays in the
        // database for the tests that follow, which only read the documents already built.
        QVERIFY(fx.Exec(fx.Host(), "UPDATE ORVEX_VEN.ENTIDADE SET NOME = RPAD(NOME || ' ', 60, 'ABCDE FGHIJ ')"));
        const QJsonObject longNames = Run([](auto &form) { User::Fill(form->edtOP, QString::number(showcase::kOrder)); });
        const QStringList faults = Faults(longNames);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));
        const QStringList texts = Dump::AllTexts(longNames);
        // At least one text must have been shortened with an ellipsis, so the long names really
        // reached a box too narrow for them.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.endsWith(QChar(0x2026)); }));
    }

    void pageFooter()
    {
        for (const QJsonObject *doc : {&byOrder, &byLabel}) {
            const int pages = int(Dump::Pages(*doc).size());
            for (int p = 0; p < pages; ++p) {
                // The footer line is 5.3 mm above the bottom margin, at 285.35 mm, and the footer
                // texts lie between it and 290.65 mm.
                const double top = 297.0 - M - 5.3;
                QVERIFY(HasLine(*doc, p, top));
                const QList<QJsonObject> row = Row(*doc, p, top, 297.0 - M);
                ExpectAt(InRow(row, "Orvex - Sistema de Gestão para Frigoríficos"), M, 8, false, "vendor");
                QVERIFY(!InRow(row, "Usuário:").isEmpty());
                QVERIFY(!InRow(row, "ORVEX").isEmpty());
                QVERIFY(!InRow(row, "Emissão:").isEmpty());
                QVERIFY(std::any_of(row.begin(), row.end(), [](const QJsonObject &i) {
                    // The issue time must be a whole date and time, day/month/year then
                    // hours:minutes.
                    return QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")
                        .match(i.value("text").toString())
                        .hasMatch();
                }));
                QVERIFY(!InRow(row, "Página:").isEmpty());
                // Page numbers are counted from 1 and must end at the printable right edge, 203.65
                // mm.
                ExpectEndingAt(InRow(row, QString::number(p + 1)), M + Width, 8, false, "page number");
            }
        }
    }
};

QTEST_MAIN(TstTraceabilityLayout)
#include "tst_traceability_layout.moc"
