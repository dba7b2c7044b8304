#pragma once

#include <QRgb>
#include <QString>
#include <vector>

// One drawing instruction of a generated page. Positions and sizes are in
// millimetres from the page's top-left corner.
enum class TppItemKind : unsigned char { Text, Line, Rect, Image };

// Horizontal alignment of a text run inside its box.
enum class TppAlignment : unsigned char { Left, Right, Center };

struct TppItem
{
    double x = 0, y = 0, w = 0, h = 0;
    QString text;               // Text: one line, already broken
    QRgb color = 0xff000000;    // Text and Line colour; Rect border colour
    QRgb fill = 0;              // Rect fill colour (when hasFill)
    float weight = 0;           // Line width and Rect border width, in points
    float scale = 1.0f;         // Text: horizontal scale it is drawn at (narrowed to fit its box)
    int resource = -1;          // Text: font index; Image: image index (TppDocument)
    TppItemKind kind = TppItemKind::Text;
    TppAlignment align = TppAlignment::Left;
    bool hasFill = false;       // Rect: filled
    bool hasPen = false;        // Rect: border drawn
};

// A generated page: its number, its size in millimetres and its display list,
// drawn in order (later items over earlier ones).
struct TppPage
{
    int number = 0;
    double width = 0;
    double height = 0;
    std::vector<TppItem> items;
};

// A node of the outline: a page, or a group that starts on a page. Parent is
// the index of the enclosing node, -1 at the top.
struct TppOutlineNode
{
    QString text;
    int page = 0;      // page number (1-based)
    double y = 0;      // position on that page, mm
    int parent = -1;
};
