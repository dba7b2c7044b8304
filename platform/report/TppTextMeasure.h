#pragma once

#include "platform/report/TppFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

// How a one-line text wider than its box is made to fit.
enum class TppTextFit : unsigned char {
    // Narrowed as far as it must be and never shortened: identifiers and
    // numbers (codes, documents, dates, quantities), where a cut value would
    // read as another value.
    Whole,
    // Narrowed down to the floor, then shortened with "…": descriptive text
    // (names, descriptions).
    Shorten,
};

// A text as it is drawn in its box: the characters shown and the horizontal
// scale they are drawn at (1: their own width).
struct TppFittedText
{
    QString text;
    double scale = 1.0;
};

// Measures text in millimetres, one way for every device: fonts resolved at a
// fixed high resolution, fractional sizes, no hinting. Screen, printer and PDF
// therefore break lines and pages alike. Widths and broken lines are cached by
// text, font and width. Needs a QGuiApplication.
class TppTextMeasure
{
public:
    // The measure of the thread that lays reports out (the GUI thread).
    static TppTextMeasure &Instance();
    // A measure of its own for another thread (one that writes pages while
    // the next ones are laid out): a measure is used by one thread only. Its
    // fonts are freed with it. The same fonts give the same figures in every
    // measure.
    TppTextMeasure();
    ~TppTextMeasure();
    TppTextMeasure(const TppTextMeasure &) = delete;
    TppTextMeasure &operator=(const TppTextMeasure &) = delete;

    // Width of a single line of text.
    double Width(const QString &text, const TppFont &font);
    // Distance from one line's top to the next line's top.
    double LineHeight(const TppFont &font);
    // Distance from a line's top to its baseline.
    double Ascent(const TppFont &font);

    // The narrowest a text is drawn before a descriptive one is shortened.
    static constexpr double MinimumScale = 0.7;

    // Fits a single line of text into width: whole at its own width when it
    // fits; otherwise narrowed to exactly the width, down to MinimumScale;
    // below that a Whole text is narrowed further, and a Shorten text keeps
    // the longest beginning that fits at MinimumScale followed by "…".
    // Width 0 or less means no limit.
    TppFittedText Fit(const QString &text, const TppFont &font, double width, TppTextFit fit);

    // The advance of each character of a single line of text, in mm, when
    // every character is Latin (false otherwise). Kerning is off, so they
    // add up to the line's width; devices place glyphs with them.
    bool CharacterAdvances(const QString &text, const TppFont &font, std::vector<double> &advances);

    // Breaks text into lines no wider than width: at line breaks first (an
    // empty line is kept as an empty line), then at spaces; a word wider than
    // the width is broken between characters.
    QStringList Wrap(const QString &text, const TppFont &font, double width);

    // The Qt font that draws a TppFont at the given point size (family
    // substitution, no hinting).
    static QFont MakeQFont(const TppFont &font, double pointSize);

    void ClearCache();

    // Frees the fonts and caches now and takes back the clean-up routine
    // that frees them when the QApplication goes away. Code that is unloaded
    // while the QApplication lives on calls it first, so that Qt never calls
    // into unmapped code. The measure stays usable: the next font sets the
    // routine up again.
    static void Shutdown();

private:
    static void ReleaseFonts();
    struct FontData
    {
        int id;
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        double lineHeight;
        double ascent;
        std::vector<float> advances;   // Latin characters, mm; negative until measured
    };
    // Sum of the characters' own advances (the line's width when no pair of
    // characters is kerned or joined); -1 when a character is not Latin.
    double AdvanceSum(FontData &data, const QString &text) const;
    // A Latin character's own advance, mm (measured once).
    static float Advance(FontData &data, char16_t code);
    FontData &Data(const TppFont &font);
    double RawWidth(const FontData &data, const QString &text) const;

    QHash<TppFont, std::shared_ptr<FontData>> m_fonts;
    QHash<QPair<int, QString>, double> m_widths;
    struct WrapKey
    {
        int font;
        qint64 width;
        QString text;
        bool operator==(const WrapKey &o) const { return font == o.font && width == o.width && text == o.text; }
    };
    friend size_t qHash(const WrapKey &k, size_t seed) { return qHashMulti(seed, k.font, k.width, k.text); }
    QHash<WrapKey, QStringList> m_wraps;
};
