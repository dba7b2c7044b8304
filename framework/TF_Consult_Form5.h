#pragma once

#include "framework/TF_Single_Form5.h"

#include <memory>

class TSpeedButton;
struct TColumn;

// The consultation screen: search, detail, print and chart buttons after
// B_Sair, and ordering of a data grid by a clicked column title
// (CliqueTitulo, to bind to a TDBGrid's OnTitleClick).
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    QWidget *ToolButton1;
    TSpeedButton *B_Localiza;
    TSpeedButton *b_detalhe;
    TSpeedButton *b_imprime;
    TSpeedButton *b_grafico;

    // Takes the focus off the focused control, so that its exit handling
    // (validations) runs now; descendants call it first.
    virtual void B_LocalizaClick(QObject *Sender);

    // Orders the grid's query by the clicked column: the statement keeps one
    // WHERE marker, one ORDER BY marker and one order line; the query is
    // opened again. The cursor shows the hourglass meanwhile and is restored
    // on every path; when opening fails the error goes on (the new lines stay
    // and the query stays closed).
    virtual void CliqueTitulo(const TColumn &Column);
};
