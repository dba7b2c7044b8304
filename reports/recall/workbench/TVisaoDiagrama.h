#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class DiagramaRecolhimento;
class TppDocument;

// Shows a recall's flow diagram fitted into the widget, drawn from the same
// report items as the page of the report; a click on a node calls OnNo with
// the node (-1 outside every node).
class TVisaoDiagrama : public QWidget
{
    Q_OBJECT
public:
    explicit TVisaoDiagrama(QWidget *parent = nullptr);
    ~TVisaoDiagrama() override;

    void SetDiagrama(std::shared_ptr<const DiagramaRecolhimento> diagrama);
    std::function<void(int no)> OnNo;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Pixels a millimetre and where the drawing starts, for the widget's size.
    double Escala() const;
    QPointF Origem() const;

    std::shared_ptr<const DiagramaRecolhimento> m_diagrama;
    std::unique_ptr<TppDocument> m_pagina;
};
