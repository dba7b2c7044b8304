#pragma once

#include <QHeaderView>

// The narrow column at the left of a data grid that marks the current row
// with a small triangle; no row numbers.
class TRowIndicator : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int Width = 14;   // pixels

    explicit TRowIndicator(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
