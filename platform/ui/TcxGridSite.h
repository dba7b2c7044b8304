#pragma once

#include <QTableView>

class TcxGrid;

// The part of a TcxGrid that takes the focus and shows the rows. The base
// forms' Enter as Tab leaves Enter to it.
class TcxGridSite : public QTableView
{
    Q_OBJECT
public:
    explicit TcxGridSite(TcxGrid *grid);

    TcxGrid *Grid() const { return m_grid; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TcxGrid *m_grid;
};
