#pragma once

#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppReport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <memory>

// Small helpers that build report layouts and read the generated pages back
// through the JSON dump, as tools do.

inline TppLabel *AddLabel(QObject *parent, const QString &caption, double left, double top, double width = 30,
                          double height = 4)
{
    auto *label = new TppLabel(parent);
    label->SetCaption(caption);
    label->SetBounds(left, top, width, height);
    return label;
}

inline TppDBText *AddDBText(QObject *parent, const QString &field, double left, double top, double width = 30,
                            double height = 4, const QString &format = QString())
{
    auto *text = new TppDBText(parent);
    text->SetDataField(field);
    text->SetDisplayFormat(format);
    text->SetBounds(left, top, width, height);
    return text;
}

inline TppMemPipeline *MakePipeline(QObject *parent, const QStringList &columns,
                                    const QList<QVector<QVariant>> &rows)
{
    auto *pipeline = new TppMemPipeline(columns, parent);
    for (const auto &row : rows)
        pipeline->AddRow(row);
    return pipeline;
}

// Rows of 10 mm printing field V, grouped by field G: a 10 mm header with G
// and a 10 mm footer with the group's sum of V ("soma N").
inline TppGroup *GroupsWithSums(TppReport &report, bool keepTogether)
{
    report.DetailBand()->SetHeight(10);
    AddDBText(report.DetailBand(), "V", 0, 0);
    TppGroup *group = report.AddGroup("G");
    group->SetKeepTogether(keepTogether);
    group->HeaderBand()->SetHeight(10);
    AddDBText(group->HeaderBand(), "G", 0, 0);
    group->FooterBand()->SetHeight(10);
    auto *sum = new TppDBCalc(group->FooterBand());
    sum->SetDataField("V");
    sum->SetResetGroup(group);
    sum->SetBounds(0, 0, 30, 4);
    sum->SetDisplayFormat("'soma '0");
    return group;
}

// A small page (100 x 100 mm, 5 mm margins) that makes page breaks easy to count.
inline void SmallPage(TppReport &report)
{
    TppPrinterSetup &setup = report.PrinterSetup();
    setup.PaperWidth = 100;
    setup.PaperHeight = 100;
    setup.MarginTop = setup.MarginBottom = setup.MarginLeft = setup.MarginRight = 5;
}

// The generated pages as their JSON dump.
struct Pages
{
    QJsonArray pages;

    explicit Pages(TppReport &report) : pages(TppJsonDevice::ToJson(*report.Generate()).object()["pages"].toArray()) {}

    int Count() const { return int(pages.size()); }
    QJsonArray Items(int page) const { return pages[page - 1].toObject()["items"].toArray(); }

    // Text items of a page (1-based), in display-list order.
    QList<QJsonObject> Texts(int page) const
    {
        QList<QJsonObject> texts;
        for (const QJsonValue &v : Items(page))
            if (v.toObject()["kind"].toString() == "text")
                texts << v.toObject();
        return texts;
    }
    QStringList TextStrings(int page) const
    {
        QStringList out;
        for (const QJsonObject &o : Texts(page))
            out << o["text"].toString();
        return out;
    }
    // The first text item with this text on the page; an empty object when none.
    QJsonObject Find(int page, const QString &text) const
    {
        for (const QJsonObject &o : Texts(page))
            if (o["text"].toString() == text)
                return o;
        return QJsonObject();
    }
    // Page numbers (1-based) on which a text appears.
    QList<int> PagesWith(const QString &text) const
    {
        QList<int> out;
        for (int p = 1; p <= Count(); ++p)
            if (!Find(p, text).isEmpty())
                out << p;
        return out;
    }
};
