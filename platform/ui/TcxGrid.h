#pragma once

#include "platform/ui/TEvents.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class TQuery;
class TcxGridColumn;
class TcxGridModel;
class TcxGridSite;
class QLabel;
class QStyleOptionViewItem;
class QTableView;

// What OnCustomDrawCell may change before a cell is drawn.
struct TcxCustomDrawCellArgs
{
    int Row = -1;
    TcxGridColumn *Column = nullptr;
    bool Selected = false;
    QColor TextColor;   // invalid: the grid's own
    QColor Background;  // invalid: the grid's own
};

// A data grid of the editor-pack kind over a TQuery: columns defined one by
// one (caption, field, width, centred headers, check-box columns), rows
// selected whole, a footer with per-column summaries (a count of the rows
// with a display format such as "Total:,0"), custom cell colours, an
// empty-list text. The query is read whole when it opens; the grid's focused
// row and the query's current row move together.
class TcxGrid : public QWidget
{
    Q_OBJECT
public:
    TcxGrid(const QString &name, QWidget *parent = nullptr);
    ~TcxGrid() override;

    TcxGridSite *Site() const { return m_site; }
    TcxGridModel *Model() const { return m_model; }

    void SetQuery(TQuery *query);
    TQuery *Query() const;

    TcxGridColumn *AddColumn(const QString &name, const QString &caption = QString(),
                             const QString &fieldName = QString(), int width = 0);
    QList<TcxGridColumn *> Columns() const { return m_columns; }
    TcxGridColumn *ColumnByName(const QString &name) const;

    int RowCount() const;
    QVariant Value(int row, const TcxGridColumn *column) const;
    // Changes a cell in the grid only (the check-box columns' marks).
    void SetValue(int row, const TcxGridColumn *column, const QVariant &value);
    int FocusedRow() const;
    void SetFocusedRow(int row);

    // Columns fill the grid's width (true) or keep their own widths.
    void SetColumnAutoWidth(bool on);
    bool ColumnAutoWidth() const { return m_autoWidth; }
    // Sizes every visible column to its content (not below its MinWidth).
    void ApplyBestFit();

    void SetFooterVisible(bool visible);
    // A footer summary under column: the row count in the display format.
    void AddFooterCount(TcxGridColumn *column, const QString &format);
    QString FooterText(const TcxGridColumn *column) const;

    std::function<void(TcxCustomDrawCellArgs &Args)> OnCustomDrawCell;
    TNotifyEvent OnDblClick;

    // What every grid of this kind does with the view showing its rows (the
    // site here, the multi-select dialog's own grid): read-only, whole rows
    // selected one at a time, Tab leaves the grid, no row numbers, compact
    // rows, titles that stay plain when a row is selected, columns no
    // narrower than 20 pixels.
    static void SetUpView(QTableView *view);
    // Draws a cell in the colours an OnCustomDrawCell handler chose, selected
    // or not; an invalid colour keeps the grid's own.
    static void ApplyCellColours(QStyleOptionViewItem *option, const QColor &text,
                                 const QColor &background);

private:
    void ApplyColumns();
    void UpdateFooter();
    void FollowQuery();

    TcxGridSite *m_site;
    TcxGridModel *m_model;
    QWidget *m_footer;
    QList<TcxGridColumn *> m_columns;
    QHash<const TcxGridColumn *, QString> m_footerFormats;
    bool m_autoWidth = false;
    bool m_following = false;
};
