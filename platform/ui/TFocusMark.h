#pragma once

#include <QPointer>
#include <QWidget>

// A visible mark around the field that has the focus, drawn the same in
// every style and palette (a field on the window or button-face colour with
// a thin native frame shows the focus poorly, or not at all): a frame of
// the highlight colour, two pixels wide, just outside the focused control.
// It follows the focus among the controls inside Area and hides when the
// focus is elsewhere; it lets every click through.
//
//   new TFocusMark(ClientArea);   // owned by the area
class TFocusMark : public QWidget
{
    Q_OBJECT
public:
    explicit TFocusMark(QWidget *area);

    // The control marked now (null when none).
    QWidget *Marked() const { return m_marked; }

    static constexpr int Width = 2;   // pixels of the frame

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Follow(QWidget *focused);
    void Place();

    QWidget *m_area;
    QPointer<QWidget> m_marked;
};
