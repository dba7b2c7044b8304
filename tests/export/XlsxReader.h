#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Reads an xlsx file back the way a spreadsheet program would: the parts are
// taken out with `unzip -p` and their XML read here.
struct XlsxCell
{
    QString type;    // the "t" attribute: "inlineStr", "s", "str" or empty (a number)
    QString value;   // the number as written, or the text
    int numFmt = 0;  // number format of the cell's style
};

class XlsxReader
{
public:
    explicit XlsxReader(const QString &file) : m_file(file)
    {
        ReadStyles();
        ReadSheetNames();
    }

    // The raw bytes of a part of the package; empty when it is missing.
    QByteArray Part(const QString &name) const
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_file, name});
        if (!unzip.waitForFinished(30000))
            return {};
        return unzip.readAllStandardOutput();
    }

    // unzip takes names as patterns, so the package's "[Content_Types].xml"
    // is not asked for by name.
    bool IsPackage() const { return !Part(QStringLiteral("xl/workbook.xml")).isEmpty(); }

    const QStringList &SheetNames() const { return m_sheetNames; }

    // Cells of worksheet n (1-based) by reference ("A1").
    QMap<QString, XlsxCell> Cells(int sheet = 1) const
    {
        QMap<QString, XlsxCell> cells;
        QXmlStreamReader xml(Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
        QString ref;
        XlsxCell cell;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                cell = XlsxCell();
                cell.type = xml.attributes().value(QLatin1String("t")).toString();
                const int style = xml.attributes().value(QLatin1String("s")).toInt();
                cell.numFmt = m_numFmts.value(style);
            } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
                cell.value += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                cells.insert(ref, cell);
            }
        }
        return cells;
    }

    // Widths set on columns of worksheet n, by column number from 1, in the
    // character units a spreadsheet program shows (the file stores them with
    // the cell padding of the default font added: 7 pixels a character, 5
    // pixels of padding).
    QMap<int, double> ColumnWidths(int sheet = 1) const
    {
        QMap<int, double> widths;
        QXmlStreamReader xml(Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("col")) {
                const auto a = xml.attributes();
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    widths.insert(c, qRound((a.value(QLatin1String("width")).toDouble() * 7 - 5) / 7 * 100) / 100.0);
            }
        }
        return widths;
    }

    // The rows that hold at least one cell, in order.
    static QStringList RowsOf(const QMap<QString, XlsxCell> &cells)
    {
        QStringList rows;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            QString row = it.key();
            row.remove(QRegularExpression(QStringLiteral("^[A-Z]+")));
            if (!rows.contains(row))
                rows.append(row);
        }
        return rows;
    }

private:
    void ReadStyles()
    {
        QXmlStreamReader xml(Part(QStringLiteral("xl/styles.xml")));
        bool inCellXfs = false;
        int index = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                m_numFmts.insert(index++, xml.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }

    void ReadSheetNames()
    {
        QXmlStreamReader xml(Part(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                m_sheetNames.append(xml.attributes().value(QLatin1String("name")).toString());
        }
    }

    QString m_file;
    QMap<int, int> m_numFmts;
    QStringList m_sheetNames;
};
