/*
 * Measures text in millimetres for layout, whatever the screen. Fonts are resolved against a fixed
 * high-resolution image with kerning and hinting off, so per-character widths add up. One
 * process-wide instance keeps per-font data: metrics, line height, ascent, and a lazily filled
 * table of character advances. It also keeps bounded caches of string widths and wrapped lines.
 * Fit shrinks or cuts text to a box width and Wrap breaks it into lines, both built on Width. Font
 * data are released by a Qt post routine registered on first use, or earlier by Shutdown.
 */
#include "platform/report/TppTextMeasure.h"
#include "platform/report/TppUnits.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>

namespace {

// Fonts are resolved as on a 1200 dpi device: large enough that glyph
// advances are not rounded, independent of the screen.
constexpr int MeasureDpi = 1200;
// One measure pixel is millimetres per inch divided by 1200.
constexpr double MmPerMeasurePixel = MillimetresPerInch / MeasureDpi;
// Each cache is emptied whole once it reaches its limit, which bounds memory on long runs.
constexpr int MaxCachedWidths = 200000;
constexpr int MaxCachedWraps = 20000;
constexpr int LatinCharacters = 0x250;

// TppTextMeasure::ReleaseFonts is among Qt's post routines (and so the
// measure exists).
bool releaseRegistered = false;

const QImage &MeasureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // Dots per metre from dots per inch, rounded: 1200 / 0.0254 gives 47244.
        const int dotsPerMetre = int(MeasureDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// The design's font names, mapped to the metric-compatible fonts installed here.
void InstallSubstitutions()
{
    // Once, whichever thread measures first.
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TppTextMeasure &TppTextMeasure::Instance()
{
    static TppTextMeasure instance;
    return instance;
}

TppTextMeasure::TppTextMeasure()
{
    InstallSubstitutions();
}

TppTextMeasure::~TppTextMeasure() = default;

// Fonts must go before the application object that resolved them, so Qt runs
// this when the QApplication goes away. A named function, so that Shutdown
// can take it back.
void TppTextMeasure::ReleaseFonts()
{
    releaseRegistered = false;
    TppTextMeasure &measure = Instance();
    measure.ClearCache();
    measure.m_fonts.clear();
}

void TppTextMeasure::Shutdown()
{
    if (!releaseRegistered)
        return;
    qRemovePostRoutine(ReleaseFonts);
    ReleaseFonts();
}

QFont TppTextMeasure::MakeQFont(const TppFont &font, double pointSize)
{
    InstallSubstitutions();
    QFont f(font.Name);
    // A zero or negative size becomes a tiny positive one, since Qt ignores non-positive point
    // sizes.
    f.setPointSizeF(pointSize > 0 ? pointSize : 0.01);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // Hinting off, kerning off and outline glyphs keep advances unrounded and additive, which
    // AdvanceSum relies on.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    return f;
}

TppTextMeasure::FontData &TppTextMeasure::Data(const TppFont &font)
{
    auto it = m_fonts.constFind(font);
    if (it != m_fonts.constEnd())
        return *it.value();
    auto data = std::make_shared<FontData>();
    // Each new font gets the next id, which keys the width and wrap caches.
    data->id = int(m_fonts.size());
    data->font = MakeQFont(font, font.Size);
    data->metrics = std::make_unique<QFontMetricsF>(data->font, &MeasureDevice());
    data->lineHeight = data->metrics->lineSpacing() * MmPerMeasurePixel;
    data->ascent = data->metrics->ascent() * MmPerMeasurePixel;
    // -1 marks an advance not measured yet.
    data->advances.assign(LatinCharacters, -1.0f);
    m_fonts.insert(font, data);
    // The routine is registered once, and only for the shared instance, when that instance first
    // holds a font.
    if (!releaseRegistered && this == &Instance()) {
        qAddPostRoutine(ReleaseFonts);
        releaseRegistered = true;
    }
    return *data;
}

double TppTextMeasure::RawWidth(const FontData &data, const QString &text) const
{
    return data.metrics->horizontalAdvance(text) * MmPerMeasurePixel;
}

double TppTextMeasure::Width(const QString &text, const TppFont &font)
{
    if (text.isEmpty())
        return 0;
    FontData &data = Data(font);
    const QPair<int, QString> key(data.id, text);
    auto it = m_widths.constFind(key);
    if (it != m_widths.constEnd())
        return it.value();
    // A full cache is emptied rather than trimmed.
    if (m_widths.size() >= MaxCachedWidths)
        m_widths.clear();
    const double width = RawWidth(data, text);
    m_widths.insert(key, width);
    return width;
}

double TppTextMeasure::LineHeight(const TppFont &font)
{
    return Data(font).lineHeight;
}

double TppTextMeasure::Ascent(const TppFont &font)
{
    return Data(font).ascent;
}

float TppTextMeasure::Advance(FontData &data, char16_t code)
{
    // Callers check that code is below LatinCharacters before calling.
    float &advance = data.advances[code];
    if (advance < 0)
        advance = float(data.metrics->horizontalAdvance(QChar(code)) * MmPerMeasurePixel);
    return advance;
}

double TppTextMeasure::AdvanceSum(FontData &data, const QString &text) const
{
    double sum = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // A character outside the table gives -1, which sends Fit to the full, shaped width.
        if (code >= LatinCharacters)
            return -1;
        sum += Advance(data, code);
    }
    return sum;
}

bool TppTextMeasure::CharacterAdvances(const QString &text, const TppFont &font, std::vector<double> &advances)
{
    FontData &data = Data(font);
    advances.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        // On false, entries from i onward keep whatever the resize left in them.
        if (code >= LatinCharacters)
            return false;
        advances[size_t(i)] = Advance(data, code);
    }
    return true;
}

TppFittedText TppTextMeasure::Fit(const QString &text, const TppFont &font, double width, TppTextFit fit)
{
    // With no room or no text, the text is returned unscaled.
    if (width <= 0 || text.isEmpty())
        return {text, 1.0};
    FontData &data = Data(font);
    // Kerning is off, so the characters' own advances add up to the line's
    // width: most texts are known to fit without shaping them.
    const double sum = AdvanceSum(data, text);
    // The 1e-6 sends a sum that equals the width to the exact, shaped measure.
    if (sum >= 0 && sum <= width - 1e-6)
        return {text, 1.0};
    const double full = Width(text, font);
    if (full <= width)
        return {text, 1.0};
    // A hair narrower than the box, so that rounding never lets it out.
    const double room = width * (1.0 - 1e-6);
    // Shrinking is accepted when the scale stays at or above MinimumScale, or always for Whole:
    // full 120 and room 100 scale by 0.833 when MinimumScale is 0.833 or less.
    if (room >= full * MinimumScale || fit == TppTextFit::Whole)
        return {text, room / full};

    static const QString ellipsis(QChar(0x2026));
    int fits = 0, over = int(text.size());
    // A binary search finds the longest prefix that fits the room with the ellipsis at
    // MinimumScale; if none fits, fits stays 0 and only the ellipsis is shown.
    while (over - fits > 1) {
        const int middle = (fits + over) / 2;
        if (Width(text.left(middle) + ellipsis, font) * MinimumScale <= room)
            fits = middle;
        else
            over = middle;
    }
    QString kept = text.left(fits);
    // Trailing spaces before the ellipsis are dropped.
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    const QString shown = kept + ellipsis;
    // The scale is capped at 1, so a short kept prefix is never enlarged.
    return {shown, std::min(1.0, room / Width(shown, font))};
}

QStringList TppTextMeasure::Wrap(const QString &text, const TppFont &font, double width)
{
    FontData &data = Data(font);
    // The width is keyed in thousandths, so widths closer than that share one cache entry.
    const WrapKey key{data.id, qint64(width * 1000.0 + 0.5), text};
    auto it = m_wraps.constFind(key);
    if (it != m_wraps.constEnd())
        return it.value();

    QStringList lines;
    QString normalised = text;
    // CR LF and a lone CR both become line feeds, so any line-break style splits paragraphs.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            // An empty paragraph still yields one empty line.
            lines << QString();
            continue;
        }
        QString line;
        // Only single spaces split, so a run of spaces gives empty words, and each one adds a
        // space to the line.
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (int i = 0; i < words.size(); ++i) {
            const QString &word = words[i];
            const QString candidate = i == 0 ? word : line + QLatin1Char(' ') + word;
            // The first word always starts the line even when it is too wide; the loop below cuts
            // it.
            if (i == 0 || Width(candidate, font) <= width) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
            // A word that alone is wider than the line is cut between characters.
            while (Width(line, font) > width && line.size() > 1) {
                int fit = 1;
                // Each piece keeps at least one character, so the cutting always advances.
                while (fit < line.size() && Width(line.left(fit + 1), font) <= width)
                    ++fit;
                lines << line.left(fit);
                line = line.mid(fit);
            }
        }
        lines << line;
    }

    if (m_wraps.size() >= MaxCachedWraps)
        m_wraps.clear();
    m_wraps.insert(key, lines);
    return lines;
}

void TppTextMeasure::ClearCache()
{
    m_widths.clear();
    m_wraps.clear();
}
