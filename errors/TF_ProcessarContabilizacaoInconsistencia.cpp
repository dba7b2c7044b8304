/*
 * Builds the form that lists the server's accounting inconsistencies in a grid and can print them.
 * One query, Q_Inconsistencia, feeds both the grid and, through the Q_Relatorio pipeline, the
 * report that RelatorioInconsistencia lays out. The query is opened in the constructor. FormCreate
 * works out the company and period captions, and RelatorioBeforePrint copies them into the
 * report's header labels before each print.
 */
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"

#include "errors/RelatorioInconsistencia.h"
#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDBPipeline.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridColumn.h"
#include "platform/ui/TcxGridSite.h"
#include "session/DatabaseHelpers.h"

#include <QHeaderView>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    SetBorderIcons(true, true);
    resize(885, 560);

    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"), 8);
    B_Imprime = new TSpeedButton(QStringLiteral("B_Imprime"), ToolBar1);
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprimir o relatório"));
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    ToolBar1->AddControl(B_Imprime);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    TStrings &sql = Q_Inconsistencia->SQL();
    sql.Add(QStringLiteral("select i.*,"));
    // The grid shows only the first 250 characters of the description, as DESCRICAO. The report
    // prints the full DESCRICAO_ERRO, which comes from i.*.
    sql.Add(QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"));
    sql.Add(QStringLiteral("  from ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO i"));
    // Rows are sorted by DATA and then ESPECIE, and both the grid and the report keep this order.
    sql.Add(QStringLiteral(" order by i.data, i.especie"));

    cxGrid1 = new TcxGrid(QStringLiteral("cxGrid1"), ClientArea);
    // Binds each column to a field of Q_Inconsistencia, with a fixed width and a centred heading.
    auto column = [this](const char *name, const char *caption, const char *field, int width) {
        TcxGridColumn *c = cxGrid1->AddColumn(QString::fromLatin1(name), QString::fromUtf8(caption),
                                              QString::fromLatin1(field), width);
        c->SetHeaderAlignment(Qt::AlignCenter);
        return c;
    };
    cxGrid1DBTableView1CODIGO_EMPRESA = column("cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76);
    cxGrid1DBTableView1DATA = column("cxGrid1DBTableView1DATA", "Data", "DATA", 74);
    cxGrid1DBTableView1CHAVE = column("cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69);
    cxGrid1DBTableView1ESPECIE = column("cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126);
    cxGrid1DBTableView1DOCUMENTO = column("cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146);
    // The description takes the rest of the width.
    cxGrid1DBTableView1DESCRICAO = column("cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 0);
    cxGrid1->Site()->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->SetFooterVisible(true);
    // The footer under the Empresa column counts the rows.
    cxGrid1->AddFooterCount(cxGrid1DBTableView1CODIGO_EMPRESA, QStringLiteral("Total:,0"));
    cxGrid1->SetQuery(Q_Inconsistencia);
    auto *layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

    Relatorio = new TppReport(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    // The pipeline wraps the same query, so the report prints the rows the grid shows, in the same
    // order.
    Q_Relatorio = new TppDBPipeline(Q_Inconsistencia, this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    // Only the two header captions are kept from the layout; every other element belongs to the
    // report's bands.
    const RelatorioInconsistencia::Captions captions = RelatorioInconsistencia::Build(*Relatorio, Q_Relatorio);
    pplbEmpresa = captions.pplbEmpresa;
    pplbPeriodo = captions.pplbPeriodo;
    Relatorio->BeforePrint = [this] { RelatorioBeforePrint(); };

    // The list opens with the form; a failure here fails the creation.
    Q_Inconsistencia->Open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // The current company's value is converted to a number before its name is looked up.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // The period is the server's current date, from and to (two reads).
    const QDate from = DataHoraServidor().date();
    const QDate to = DataHoraServidor().date();
    // The two ends are joined with " a ". Because both reads are taken moments apart, the caption
    // normally repeats one day.
    sPeriodoContabil = DateToStr(from) + QStringLiteral(" a ") + DateToStr(to);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // Runs before each print, so the labels, which were created empty, show the values FormCreate
    // computed.
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    // The print dialog comes first; cancelling it prints nothing.
    Relatorio->SetDeviceType(QStringLiteral("Printer"));
    Relatorio->Print();
}
