/*
 * Builds an incremental update that adds an author and bookmarks to a PDF without rewriting it.
 * Layout finds "startxref" near the end of the file, then parses the cross-reference table and
 * trailer it points to, which give the catalog and info object numbers and each object's offset;
 * it then fetches objects by reading windows that grow until the whole object fits. Update writes
 * new copies of the info dictionary and the catalog under their old numbers, adds outline objects
 * numbered from the old table size, and ends with its own cross-reference section whose trailer
 * chains back through /Prev. All reads go through the Reader, so the same code works on a PDF held
 * in memory (Append) and on a file on disk.
 */
#include "platform/report/TppPdfUpdate.h"

#include "platform/core/Exception.h"
#include "platform/report/TppUnits.h"

#include <QList>
#include <algorithm>
#include <QRegularExpression>

namespace {

// Turns a bookmark's offset in millimetres into PDF points, the unit of the media boxes.
constexpr double PointsPerMm = 72.0 / MillimetresPerInch;

[[noreturn]] void Malformed()
{
    throw Exception(QStringLiteral("O PDF gerado não tem a estrutura esperada."));
}

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray TextString(const QString &text)
{
    // The byte-order mark comes first, then each UTF-16 code unit with its high byte first; "é"
    // becomes <feff00e9>.
    QByteArray bytes("\xfe\xff", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return '<' + bytes.toHex() + '>';
}

QByteArray Number(double value)
{
    // Always two decimals: 813.543 is written as 813.54.
    return QByteArray::number(value, 'f', 2);
}

// The value of an indirect reference "/Key n 0 R" in a dictionary's text.
int Reference(const QByteArray &text, const char *key)
{
    // Only generation-0 references match, and the first match in the text is taken; a missing key
    // throws rather than giving 0.
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        Malformed();
    return m.captured(1).toInt();
}

// Reads the cross-reference table and the trailer of the file's last
// section, and objects by number, from a file that is read in pieces.
struct Layout
{
    // Held by reference, so a Layout must not outlive the Reader it was given.
    const TppPdfUpdate::Reader &read;
    qint64 fileSize = 0;
    // The offset of the last cross-reference table; the update's trailer names it as /Prev.
    qint64 xref = 0;
    // The number of entries in the table, which is also the first free object number for new
    // objects.
    int size = 0;
    int root = 0;
    int info = 0;
    // Indexed by object number; entry 0 is the free-list head.
    QList<qint64> offsets;

    Layout(const TppPdfUpdate::Reader &reader, qint64 bytes) : read(reader), fileSize(bytes)
    {
        // The trailer and "startxref" are at the end.
        const qint64 tailAt = std::max<qint64>(0, fileSize - 4096);
        // Only the last 4096 bytes are read; a smaller file is read whole because tailAt is
        // clamped to 0.
        const QByteArray tail = read(tailAt, fileSize - tailAt);
        const qsizetype start = tail.lastIndexOf("startxref");
        if (start < 0)
            Malformed();
        // Skips the 9 letters of "startxref" and takes the first line after them:
        // "startxref\n12345\n%%EOF" gives 12345.
        xref = tail.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
        if (xref <= 0 || xref >= fileSize)
            Malformed();
        // From the cross-reference table to the end: the table, the trailer.
        const QByteArray section = read(xref, fileSize - xref);
        // A file whose last section is not a classic "xref" table, such as a cross-reference
        // stream, throws here.
        if (!section.startsWith("xref"))
            Malformed();
        const qsizetype trailer = section.indexOf("trailer");
        const qsizetype startxref = section.lastIndexOf("startxref");
        // The trailer dictionary is the text between "trailer" and the last "startxref".
        if (trailer < 0 || startxref < trailer)
            Malformed();
        const QByteArray dict = section.mid(trailer, startxref - trailer);
        root = Reference(dict, "Root");
        info = Reference(dict, "Info");
        // "xref\n0 N\n" then N entries of 20 bytes.
        qsizetype at = section.indexOf('\n') + 1;
        const qsizetype line = section.indexOf('\n', at);
        // Only a single subsection starting at object 0 is accepted: a header of "0 57" gives 57
        // entries.
        const QList<QByteArray> header = section.mid(at, line - at).trimmed().split(' ');
        if (header.size() != 2 || header[0].toInt() != 0)
            Malformed();
        size = header[1].toInt();
        at = line + 1;
        // Each entry takes exactly 20 bytes, end of line included, so the whole table must lie
        // inside what was read.
        if (size < 0 || at + qsizetype(size) * 20 > section.size())
            Malformed();
        offsets.reserve(size);
        // The first 10 digits of an entry are the object's byte offset.
        for (int i = 0; i < size; ++i, at += 20)
            offsets << section.mid(at, 10).toLongLong();
    }

    // The text between "n 0 obj" and "endobj".
    QByteArray Object(int number) const
    {
        // Object 0, numbers past the table and free entries (offset 0) are all rejected.
        if (number <= 0 || number >= offsets.size() || offsets[number] <= 0 || offsets[number] >= fileSize)
            Malformed();
        // Most objects are a few dozen bytes; the page tree grows with the
        // pages.
        for (qint64 want = 4096;; want *= 4) {
            // The window grows from 4096 bytes to 16384, 65536 and so on, until both "obj" and the
            // "endobj" after it are inside it.
            const QByteArray text = read(offsets[number], want);
            const qsizetype begin = text.indexOf("obj");
            const qsizetype end = begin < 0 ? -1 : text.indexOf("endobj", begin);
            if (begin >= 0 && end >= 0)
                return text.mid(begin + 3, end - begin - 3).trimmed();
            // Once the window reaches the end of the file, a missing "endobj" can no longer be
            // found, so the loop ends by throwing.
            if (offsets[number] + want >= fileSize)
                Malformed();
        }
    }
};

// A dictionary's text with entries added before its closing ">>".
QByteArray WithEntries(const QByteArray &dict, const QByteArray &entries)
{
    // The last ">>" in the text is taken as the dictionary's close, so the entries land at its
    // outermost level.
    const qsizetype close = dict.lastIndexOf(">>");
    if (close < 0)
        Malformed();
    return dict.left(close) + entries + dict.mid(close);
}

QList<int> PageObjects(const Layout &layout)
{
    // Only the references directly inside the root page node's /Kids array are taken, in their
    // order, as the file's pages.
    const QByteArray catalog = layout.Object(layout.root);
    const QByteArray pages = layout.Object(Reference(catalog, "Pages"));
    const qsizetype open = pages.indexOf("/Kids");
    const qsizetype begin = pages.indexOf('[', open);
    const qsizetype end = pages.indexOf(']', begin);
    if (open < 0 || begin < 0 || end < 0)
        Malformed();
    QList<int> objects;
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = ref.globalMatch(QString::fromLatin1(pages.mid(begin + 1, end - begin - 1)));
    while (it.hasNext())
        objects << it.next().captured(1).toInt();
    return objects;
}

} // namespace

// Drops nodes whose page lies outside from..to. The index vector maps each kept node to its
// bookmark, so a parent that was dropped, or that does not come earlier, makes the child a
// top-level bookmark. With from = 3, a node on page 5 gets page 2, the file's third page.
std::vector<TppPdfUpdate::Bookmark> TppPdfUpdate::FromOutline(const std::vector<TppOutlineNode> &outline, int from,
                                                             int to)
{
    std::vector<Bookmark> bookmarks;
    std::vector<int> index(outline.size(), -1);
    for (size_t i = 0; i < outline.size(); ++i) {
        const TppOutlineNode &node = outline[i];
        if (node.page < from || node.page > to)
            continue;
        const int parent = node.parent >= 0 && size_t(node.parent) < i ? index[size_t(node.parent)] : -1;
        index[i] = int(bookmarks.size());
        bookmarks.push_back({node.text, node.page - from, node.y, parent});
    }
    return bookmarks;
}

QByteArray TppPdfUpdate::Append(const QByteArray &pdf, const QString &author, const std::vector<Bookmark> &bookmarks)
{
    // The reader slices the bytes in memory; mid returns fewer bytes at the end, as the Reader
    // contract allows.
    const Reader read = [&pdf](qint64 offset, qint64 size) { return pdf.mid(offset, size); };
    return pdf + Update(read, pdf.size(), author, bookmarks);
}

QByteArray TppPdfUpdate::Update(const Reader &read, qint64 fileSize, const QString &author,
                                const std::vector<Bookmark> &bookmarks)
{
    const Layout layout(read, fileSize);
    const QList<int> pages = PageObjects(layout);
    QList<double> heights;   // page heights in points, from the media boxes
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*[-\\d.]+\\s+[-\\d.]+\\s+[-\\d.]+\\s+([-\\d.]+)\\s*\\]"));
    for (int page : pages) {
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(layout.Object(page)));
        // The fourth media-box number is the top edge; a page without a readable box is taken as
        // 842 points high.
        heights << (m.hasMatch() ? m.captured(1).toDouble() : 842.0);
    }

    // What is appended; offsets count from the file's start.
    QByteArray out;
    // Makes sure the first appended object starts on a line of its own.
    if (fileSize > 0 && read(fileSize - 1, 1) != "\n")
        out += '\n';
    std::vector<std::pair<int, qint64>> written;
    auto object = [&](int number, const QByteArray &body) {
        // Records the object's absolute offset before its text is added, for the cross-reference
        // section.
        written.emplace_back(number, fileSize + out.size());
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };

    // The old info text is kept with /Author added; a new object with the same number overrides
    // the old one in readers.
    object(layout.info, WithEntries(layout.Object(layout.info), "/Author " + TextString(author) + '\n'));

    int next = layout.size;
    // New numbers follow the old table: with size 40 and 3 bookmarks, the outline root is 40, the
    // bookmarks are 41 to 43, and /Size becomes 44. With no bookmarks, outlines stays 0, which no
    // real object uses.
    const int outlines = bookmarks.empty() ? 0 : next++;
    const int first = next;
    next += int(bookmarks.size());
    QByteArray catalogEntries;
    if (outlines)
        catalogEntries = "/Outlines " + QByteArray::number(outlines) + " 0 R\n/PageMode /UseOutlines\n";
    // The catalog is rewritten even when there are no bookmarks, with nothing added.
    object(layout.root, WithEntries(layout.Object(layout.root), catalogEntries));

    if (outlines) {
        // Children in order, and how many descendants each node has.
        const size_t n = bookmarks.size();
        // Slot n holds the top-level bookmarks, the outline root's children.
        std::vector<std::vector<int>> children(n + 1);   // n: the outline root
        std::vector<int> descendants(n, 0);
        for (size_t i = 0; i < n; ++i)
            children[bookmarks[i].parent >= 0 ? size_t(bookmarks[i].parent) : n].push_back(int(i));
        // This works backwards because a parent always comes earlier, so a child's count is
        // complete before it is added to its parent. For A, B (child of A) and C (child of B): B
        // gets 1, then A gets 1 + 1 = 2.
        for (size_t i = n; i-- > 0;)
            if (bookmarks[i].parent >= 0)
                descendants[size_t(bookmarks[i].parent)] += 1 + descendants[i];
        auto ref = [&](int i) { return QByteArray::number(first + i) + " 0 R"; };
        const std::vector<int> &top = children[n];
        // Bookmark 0 can only be top-level, so top is not empty here; the positive /Count shows
        // the top level open.
        object(outlines, "<< /Type /Outlines /First " + ref(top.front()) + " /Last " + ref(top.back()) +
                             " /Count " + QByteArray::number(top.size()) + " >>");
        for (size_t i = 0; i < n; ++i) {
            const Bookmark &b = bookmarks[i];
            const std::vector<int> &siblings = children[b.parent >= 0 ? size_t(b.parent) : n];
            const auto at = std::find(siblings.begin(), siblings.end(), int(i)) - siblings.begin();
            // A page out of range falls back to the first or the last page of the file.
            const int page = std::clamp(b.page, 0, int(pages.size()) - 1);
            QByteArray body = "<< /Title " + TextString(b.title) + " /Parent " +
                              (b.parent >= 0 ? ref(b.parent) : QByteArray::number(outlines) + " 0 R");
            if (at > 0)
                body += " /Prev " + ref(siblings[size_t(at - 1)]);
            if (size_t(at) + 1 < siblings.size())
                body += " /Next " + ref(siblings[size_t(at + 1)]);
            if (!children[i].empty())
                body += " /First " + ref(children[i].front()) + " /Last " + ref(children[i].back()) +
                        " /Count -" + QByteArray::number(descendants[i]);
            // PDF y grows upwards, so the top position is the page height less the offset: on an
            // 841.89-point page, 10 mm down gives about 813.54.
            body += " /Dest [" + QByteArray::number(pages[page]) + " 0 R /XYZ 0 " +
                    Number(heights[page] - b.y * PointsPerMm) + " 0] >>";
            object(first + int(i), body);
        }
    }

    // The update's cross-reference section: one subsection per object.
    std::sort(written.begin(), written.end());
    // The new table starts right after the appended objects; written has been sorted by object
    // number.
    const qint64 xref = fileSize + out.size();
    out += "xref\n";
    // One subsection per object, "n 1", with a 10-digit zero-padded offset and generation 00000.
    for (const auto &[number, offset] : written)
        out += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Prev links readers back to the original table, so the objects not rewritten are still found
    // there.
    out += "trailer\n<< /Size " + QByteArray::number(next) + " /Root " + QByteArray::number(layout.root) +
           " 0 R /Info " + QByteArray::number(layout.info) + " 0 R /Prev " + QByteArray::number(layout.xref) +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
