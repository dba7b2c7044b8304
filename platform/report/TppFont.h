#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QString>

// The font of a report element: the name the layout gives ("Arial"), the size
// in points and the style. The same value is used to measure text and to draw
// it on every device.
struct TppFont
{
    QString Name = QStringLiteral("Arial");
    double Size = 10.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    TppFont() = default;
    TppFont(QString name, double size, bool bold = false, bool italic = false)
        : Name(std::move(name)), Size(size), Bold(bold), Italic(italic) {}

    bool operator==(const TppFont &o) const
    {
        return Size == o.Size && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline
            && Color == o.Color && Name == o.Name;
    }
};

inline size_t qHash(const TppFont &f, size_t seed = 0)
{
    return qHashMulti(seed, f.Name, f.Size, f.Bold, f.Italic, f.Underline, f.Color.rgba());
}
