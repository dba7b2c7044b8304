#pragma once

#include "framework/TF_Single_Form5.h"

#include <QPointer>

class TcxGrid;
class TcxGridColumn;
class TppDBPipeline;
class TppLabel;
class TppReport;
class TQuery;

// The list of the accounting inconsistencies that the server has just
// recorded after a failed online accounting, in a grid with a row count, and
// their printed report. The error dialog creates it, shows it when there is at
// least one inconsistency and releases it afterwards; the form only reads.
//
// Its query opens while the form is built: a failing query makes the creation
// fail (the exception reaches whoever creates the form).
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget *ToolButton1;
    TSpeedButton *B_Imprime;
    TQuery *Q_Inconsistencia;
    TcxGrid *cxGrid1;
    TcxGridColumn *cxGrid1DBTableView1CODIGO_EMPRESA;
    TcxGridColumn *cxGrid1DBTableView1DATA;
    TcxGridColumn *cxGrid1DBTableView1CHAVE;
    TcxGridColumn *cxGrid1DBTableView1ESPECIE;
    TcxGridColumn *cxGrid1DBTableView1DOCUMENTO;
    TcxGridColumn *cxGrid1DBTableView1DESCRICAO;
    TppReport *Relatorio;
    TppDBPipeline *Q_Relatorio;
    TppLabel *pplbEmpresa;
    TppLabel *pplbPeriodo;

    // The company and period captions of the report.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    virtual void RelatorioBeforePrint();
    virtual void B_ImprimeClick(QObject *Sender);
};
