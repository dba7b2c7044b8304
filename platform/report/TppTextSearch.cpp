/*
 * Finds a string in the text runs of a document's pages, ignoring case and accents, and gives each
 * occurrence as a 1-based page number and a box in millimetres. Fold maps each character to the
 * lower-cased first character of its canonical decomposition, so the folded text has exactly as
 * many characters as the original. That lets an index found in the folded text be used directly on
 * the original. Find folds each run, searches it, and places each match with widths from the
 * GUI-thread TppTextMeasure, as the renderer would.
 */
#include "platform/report/TppTextSearch.h"

#include "platform/report/TppDocument.h"
#include "platform/report/TppTextMeasure.h"

QString TppTextSearch::Fold(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        // The first character of the canonical decomposition is the letter
        // without its accent; a character that decomposes into nothing
        // simpler stays as it is.
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = decomposed.isEmpty() ? c : decomposed.at(0);
        folded += base.toLower();
    }
    return folded;
}

std::vector<TppTextSearch::Hit> TppTextSearch::Find(const TppDocument &document, int from, int to,
                                                    const QString &text)
{
    std::vector<Hit> hits;
    // A needle that is empty after trimming gives no hits.
    const QString needle = Fold(text.trimmed());
    if (needle.isEmpty())
        return hits;
    TppTextMeasure &measure = TppTextMeasure::Instance();
    // From and to are 1-based; p is 0-based. For example, from 0 and to 10 on a 7-page document
    // scan p = 0..6.
    to = std::min(to, document.PageCount());
    for (int p = std::max(1, from) - 1; p < to; ++p) {
        const std::shared_ptr<const TppPage> page = document.Page(p);
        for (const TppItem &item : page->items) {
            // Folding keeps the length, so a run shorter than the needle cannot hold it and is
            // skipped before it is folded.
            if (item.kind != TppItemKind::Text || item.text.size() < needle.size())
                continue;
            const QString hay = Fold(item.text);
            qsizetype at = hay.indexOf(needle);
            if (at < 0)
                continue;
            const TppFont &font = document.Font(item.resource);
            // Placed as the renderer places the run inside its box.
            double left = item.x;
            if (item.align != TppAlignment::Left) {
                const double width = measure.Width(item.text, font);
                // For example, with x 10, w 50 and a text 20 wide, Right gives left 40 and any
                // other alignment gives 25.
                left = item.align == TppAlignment::Right ? item.x + item.w - width : item.x + (item.w - width) / 2;
            }
            const double height = measure.LineHeight(font);
            // The search resumes after the end of the previous match, so matches never overlap:
            // "aa" in "aaa" is one hit, at 0.
            for (; at >= 0; at = hay.indexOf(needle, at + needle.size())) {
                const double x = left + measure.Width(item.text.left(at), font);
                const double w = measure.Width(item.text.mid(at, needle.size()), font);
                // The box spans one line height down from the run's top.
                hits.push_back({p + 1, QRectF(x, item.y, w, height)});
            }
        }
    }
    return hits;
}
