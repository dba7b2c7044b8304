/*
 * Drives the forward-trace (recall) report screen. The filter fields become an InicioRecolhimento,
 * TRastreioDireto::Executa walks it into m_resultado, and that result feeds the preview or
 * printer, the spreadsheet or CSV export, the PDF dossier or the workbench callback. Every action
 * runs the trace again first, so what is shown or written follows the current filter. When set,
 * the hooks OnAviso, OnArquivoExportacao, OnPesquisa and OnBancada stand in for the warning box,
 * the save dialog and its message, the search window and the workbench. Failed checks go through
 * Aviso, which ends in Abort().
 */
#include "reports/recall/TF_RRecolhimentoItemProduzido.h"

#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBarStrip.h"
#include "platform/ui/TcxDateEdit.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "reports/recall/PesquisaRecolhimento.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/TRecolhimentoExport.h"
#include "reports/recall/TRecolhimentoLayout.h"
#include "reports/recall/TraducaoRecolhimento.h"
#include "reports/traceability/RastreabilidadeSql.h"
#include "session/DatabaseHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

// A QPointer, so it reads null once the form is destroyed.
QPointer<TF_RRecolhimentoItemProduzido> F_RRecolhimentoItemProduzido;

namespace {

using Tipo = InicioRecolhimento::Tipo;

// The starts in the order of the drop-down list.
struct Opcao
{
    Tipo tipo;
    const char *texto;
};
// TipoEscolhido indexes this array with the combo's current index, so its order must stay the
// order in which BuildFilter adds the items.
const Opcao Opcoes[] = {
    {Tipo::LoteAbate, "Lote de Abate"},   {Tipo::Gta, "GTA"},
    {Tipo::Propriedade, "Propriedade Rural"}, {Tipo::Produtor, "Produtor"},
    {Tipo::Recepcao, "Recepção de Produto"}, {Tipo::Ordem, "Ordem de Produção"},
    {Tipo::Etiqueta, "Etiqueta"},         {Tipo::NotaFornecedor, "Fornecedor e Nota de Entrada"},
};

// Guides and labels take the key as text; every other start needs a positive whole number.
bool PorTexto(Tipo tipo)
{
    return tipo == Tipo::Gta || tipo == Tipo::Etiqueta;
}

// Only farm and producer starts use the slaughter period; these starts enable the dates, and
// Inicio requires them.
bool ComPeriodo(Tipo tipo)
{
    return tipo == Tipo::Propriedade || tipo == Tipo::Produtor;
}

} // namespace

TF_RRecolhimentoItemProduzido::TF_RRecolhimentoItemProduzido(QWidget *owner)
    : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_RRecolhimentoItemProduzido"));
    setWindowTitle(QStringLiteral("Recolhimento - Rastreabilidade Direta"));
    // Q_Empresa feeds cmbEmpresa's list; FormShow opens it.
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->SQL().SetText(RastreabilidadeSql::Empresa());
    Layout = new TRecolhimentoLayout(this);
    // ppRelatorio is the layout's report, so the base form's preview and print act on what
    // Preenche filled.
    ppRelatorio = Layout->ppRelatorio;
    BuildFilter();
    siLang_F_RRecolhimentoItemProduzido = new TsiLang(this);
    siLang_F_RRecolhimentoItemProduzido->setObjectName(QStringLiteral("siLang_F_RRecolhimentoItemProduzido"));
    // Runs after BuildFilter, so ClientArea already holds the captions and fields it is given.
    TraducaoRecolhimento::Legendas(siLang_F_RRecolhimentoItemProduzido, ClientArea);
    TraducaoRecolhimento::Segue(siLang_F_RRecolhimentoItemProduzido);
    const QString titulo = windowTitle();
    // Fills the title's language slots with the Portuguese text, then its texts for languages 2
    // and 3.
    siLang_F_Print_Form5->SetItemTexts(QStringLiteral("F_Print_Form5.windowTitle"),
                                       {titulo, TraducaoRecolhimento::Texto(titulo, 2),
                                        TraducaoRecolhimento::Texto(titulo, 3)});
    B_Exportar->setVisible(true);
    B_Exportar->OnClick = [this](QObject *s) { B_ExportarClick(s); };
    // The dossier button and its tooltip get one text per language, as the title does.
    B_Dossie = Panel_ToolBar->AddButton(QStringLiteral("B_Dossie"), QStringLiteral("&Dossiê"),
                                        QStringLiteral("Gravar o dossiê do recolhimento em PDF"));
    siLang_F_RRecolhimentoItemProduzido->AddProperty(
        B_Dossie, "text",
        {QStringLiteral("&Dossiê"), TraducaoRecolhimento::Texto(QStringLiteral("&Dossiê"), 2),
         TraducaoRecolhimento::Texto(QStringLiteral("&Dossiê"), 3)});
    siLang_F_RRecolhimentoItemProduzido->AddProperty(
        B_Dossie, "toolTip",
        {QStringLiteral("Gravar o dossiê do recolhimento em PDF"),
         TraducaoRecolhimento::Texto(QStringLiteral("Gravar o dossiê do recolhimento em PDF"), 2),
         TraducaoRecolhimento::Texto(QStringLiteral("Gravar o dossiê do recolhimento em PDF"), 3)});
    B_Dossie->OnClick = [this](QObject *s) { B_DossieClick(s); };
    B_Bancada = Panel_ToolBar->AddButton(QStringLiteral("B_Bancada"), QStringLiteral("&Bancada"),
                                         QStringLiteral("Abrir a bancada de recolhimento"));
    // Stays hidden until FormShow sees an OnBancada handler.
    B_Bancada->hide();
    B_Bancada->OnClick = [this](QObject *s) { B_BancadaClick(s); };
    // Comes last because Tr reads the language of the translator created above; it sets the hint
    // and the enabled fields for the first start.
    cmbInicioChange(cmbInicio);
}

TF_RRecolhimentoItemProduzido::~TF_RRecolhimentoItemProduzido() = default;

void TF_RRecolhimentoItemProduzido::BuildFilter()
{
    // Captions go in column 0 and fields in columns 1 and 2. Column 3 stretches to hold the hint
    // beside the key, and the stretch on row 6 keeps the rows at the top.
    auto *grid = new QGridLayout(ClientArea);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    auto caption = [&](const char *name, const char *text, int row) {
        auto *label = new TLabel(QString::fromLatin1(name), QString::fromUtf8(text), ClientArea);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    Label1 = caption("Label1", "Empresa", 0);
    cmbEmpresa = new TDBLookupComboBox(QStringLiteral("cmbEmpresa"), ClientArea);
    cmbEmpresa->SetListSource(Q_Empresa);
    cmbEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cmbEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    cmbEmpresa->setMinimumWidth(360);
    grid->addWidget(cmbEmpresa, 0, 1, 1, 3);

    Label2 = caption("Label2", "Início", 1);
    cmbInicio = new QComboBox(ClientArea);
    cmbInicio->setObjectName(QStringLiteral("cmbInicio"));
    for (const Opcao &o : Opcoes)
        cmbInicio->addItem(QString::fromUtf8(o.texto));
    grid->addWidget(cmbInicio, 1, 1, 1, 2);

    Label3 = caption("Label3", "Chave", 2);
    edtChave = new TEdit(QStringLiteral("edtChave"), ClientArea);
    edtChave->setFixedWidth(160);
    grid->addWidget(edtChave, 2, 1, 1, 2);

    Label4 = caption("Label4", "Abate de / até", 3);
    edtDataInicial = new TcxDateEdit(QStringLiteral("edtDataInicial"), ClientArea);
    edtDataInicial->setFrame(true);
    edtDataInicial->setFixedWidth(110);
    grid->addWidget(edtDataInicial, 3, 1);
    edtDataFinal = new TcxDateEdit(QStringLiteral("edtDataFinal"), ClientArea);
    edtDataFinal->setFrame(true);
    edtDataFinal->setFixedWidth(110);
    grid->addWidget(edtDataFinal, 3, 2);

    Label5 = caption("Label5", "Nota de Entrada / Série", 4);
    edtNota = new TEdit(QStringLiteral("edtNota"), ClientArea);
    edtNota->setFixedWidth(110);
    grid->addWidget(edtNota, 4, 1);
    edtSerie = new TEdit(QStringLiteral("edtSerie"), ClientArea);
    edtSerie->setFixedWidth(50);
    grid->addWidget(edtSerie, 4, 2, Qt::AlignLeft);

    lblDica = new TLabel(QStringLiteral("lblDica"), QString(), ClientArea);
    grid->addWidget(lblDica, 2, 3);
    grid->setColumnStretch(3, 1);
    // F3 in the key field opens the search (edtChaveKeyDown).
    edtChave->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { edtChaveKeyDown(s, key, shift); };
    grid->setRowStretch(6, 1);

    // Each caption names its field; the second field of a row has a name of its own.
    Label1->setBuddy(cmbEmpresa);
    Label2->setBuddy(cmbInicio);
    Label3->setBuddy(edtChave);
    Label4->setBuddy(edtDataInicial);
    Label5->setBuddy(edtNota);
    edtDataFinal->setAccessibleName(QStringLiteral("Abate até"));
    edtSerie->setAccessibleName(QStringLiteral("Série"));

    setTabOrder(cmbEmpresa, cmbInicio);
    setTabOrder(cmbInicio, edtChave);
    setTabOrder(edtChave, edtDataInicial);
    setTabOrder(edtDataInicial, edtDataFinal);
    setTabOrder(edtDataFinal, edtNota);
    setTabOrder(edtNota, edtSerie);
    // Each change of start resets the hint and the fields, run through Guarded.
    connect(cmbInicio, &QComboBox::currentIndexChanged, this,
            [this] { Guarded(this, [this] { cmbInicioChange(cmbInicio); }); });
}

void TF_RRecolhimentoItemProduzido::FormShow(QObject *Sender)
{
    // Reopens the company list on each show, then selects the current company; the workbench
    // button shows only when a handler is set.
    TF_Print_Form5::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    cmbEmpresa->SetKeyValue(EmpresaAtual());
    B_Bancada->setVisible(bool(OnBancada));
}

InicioRecolhimento::Tipo TF_RRecolhimentoItemProduzido::TipoEscolhido() const
{
    // currentIndex is -1 with no selection; max maps that to the first option.
    return Opcoes[std::max(0, cmbInicio->currentIndex())].tipo;
}

void TF_RRecolhimentoItemProduzido::cmbInicioChange(QObject *)
{
    const Tipo tipo = TipoEscolhido();
    // The hint comes from PesquisaRecolhimento in Portuguese and is translated to the form's
    // language.
    lblDica->SetCaption(Tr(PesquisaRecolhimento::Dica(tipo).toUtf8().constData()));
    edtDataInicial->setEnabled(ComPeriodo(tipo));
    edtDataFinal->setEnabled(ComPeriodo(tipo));
    // Invoice and series apply only to a supplier-invoice start.
    edtNota->setEnabled(tipo == Tipo::NotaFornecedor);
    edtSerie->setEnabled(tipo == Tipo::NotaFornecedor);
}

QString TF_RRecolhimentoItemProduzido::Tr(const char *portugues) const
{
    // Each call reads the translator's current language, so texts follow a language switch.
    return TraducaoRecolhimento::Texto(QString::fromUtf8(portugues), siLang_F_RRecolhimentoItemProduzido->Language());
}

void TF_RRecolhimentoItemProduzido::Aviso(const QString &texto)
{
    // A handler replaces the warning box; either way Abort() follows.
    if (OnAviso)
        OnAviso(texto);
    else
        MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
    Abort();
}

// Checks run in field order: company, key, number, invoice, period. Each failure goes through
// Aviso.
InicioRecolhimento TF_RRecolhimentoItemProduzido::Inicio()
{
    InicioRecolhimento inicio;
    inicio.tipo = TipoEscolhido();
    const QVariant empresa = cmbEmpresa->KeyValue();
    if (empresa.isNull())
        Aviso(Tr("Atenção! Informe a empresa."));
    inicio.codigoEmpresa = empresa.toDouble();
    const QString chave = edtChave->Text().trimmed();
    if (chave.isEmpty())
        Aviso(Tr("Atenção! Informe a chave de início do recolhimento."));
    if (PorTexto(inicio.tipo)) {
        inicio.texto = chave;
    } else {
        // Whole numbers only; digits are read without the locale.
        bool ok = false;
        // "1302" gives 1302; "13.02" or "12a" fails to parse, and "0" or "-5" parses but is
        // refused.
        const qint64 n = chave.toLongLong(&ok);
        if (!ok || n <= 0)
            Aviso(Tr("Atenção! A chave precisa ser um número inteiro positivo."));
        inicio.numero = double(n);
    }
    if (inicio.tipo == Tipo::NotaFornecedor) {
        bool ok = false;
        // For a supplier invoice the key is the supplier's code, the invoice number must be
        // positive, and the series replaces texto; an empty series leaves texto empty.
        const qint64 nota = edtNota->Text().trimmed().toLongLong(&ok);
        if (!ok || nota <= 0)
            Aviso(Tr("Atenção! Informe o número da nota de entrada."));
        inicio.notaEntrada = double(nota);
        inicio.texto = edtSerie->Text().trimmed();
    }
    if (ComPeriodo(inicio.tipo)) {
        inicio.dataInicial = edtDataInicial->Date();
        inicio.dataFinal = edtDataFinal->Date();
        // Both dates are required and may be equal; a start date after the end date is refused.
        if (!inicio.dataInicial.isValid() || !inicio.dataFinal.isValid() || inicio.dataInicial > inicio.dataFinal)
            Aviso(Tr("Atenção! Informe o período de abate (data inicial até data final)."));
    }
    return inicio;
}

void TF_RRecolhimentoItemProduzido::Executa()
{
    // The result is kept even when empty. Zero boxes then warns, naming the start in the form's
    // language.
    m_resultado = TRastreioDireto::Executa(Inicio());
    if (m_resultado.Caixas() == 0)
        Aviso(Tr("Atenção! Nenhuma caixa encontrada a partir de %1.")
                  .arg(m_resultado.inicio.Descricao([this](const QString &t) {
                      return TraducaoRecolhimento::Texto(t, siLang_F_RRecolhimentoItemProduzido->Language());
                  })));
}

void TF_RRecolhimentoItemProduzido::B_VisualizaClick(QObject *Sender)
{
    Executa();
    Layout->Preenche(m_resultado);
    // Print and preview share this handler; the sender tells them apart.
    if (Sender == B_Imprime) {
        ppRelatorio->SetDeviceType(QStringLiteral("printer"));
        ppRelatorio->Print();
        return;
    }
    ppRelatorio->SetDeviceType(QStringLiteral("Screen"));
    Preview(Sender, ppRelatorio);
}

void TF_RRecolhimentoItemProduzido::B_BancadaClick(QObject *)
{
    if (!OnBancada)
        return;
    Executa();
    // The workbench gets its own const copy, so later traces in this form leave it unchanged.
    OnBancada(std::make_shared<const ResultadoRecolhimento>(m_resultado));
}

QString TF_RRecolhimentoItemProduzido::Arquivo(const QString &titulo, const QString &extensao,
                                              const QString &filtro)
{
    // The offered name comes from the start, such as "Recolhimento Lote 1302.xlsx".
    const QString oferecido = m_resultado.inicio.NomeArquivo(extensao);
    if (OnArquivoExportacao)
        return OnArquivoExportacao(oferecido);
    const QString pasta = RememberedFolder(QStringLiteral("recolhimento/pasta"));
    const QString arquivo = QFileDialog::getSaveFileName(this, titulo, QDir(pasta).filePath(oferecido), filtro);
    // A cancelled dialog returns empty and leaves the remembered folder as it was.
    if (!arquivo.isEmpty())
        RememberFolder(QStringLiteral("recolhimento/pasta"), QFileInfo(arquivo).absolutePath());
    return arquivo;
}

void TF_RRecolhimentoItemProduzido::B_ExportarClick(QObject *)
{
    Executa();
    const QString arquivo =
        Arquivo(Tr("Salvar lista de recolhimento"), QStringLiteral("xlsx"), Tr("Planilha (*.xlsx);;CSV (*.csv)"));
    if (arquivo.isEmpty())
        return;
    // Only a name ending in .csv, in any letter case, writes CSV; any other name writes xlsx.
    if (arquivo.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        TRecolhimentoExport::Csv(m_resultado, arquivo);
    else
        TRecolhimentoExport::Xlsx(m_resultado, arquivo);
    // The confirmation shows only when no handler chose the file.
    if (!OnArquivoExportacao)
        MessageDlg(Tr("Arquivo gravado: %1").arg(arquivo), TMsgDlgType::mtInformation, mbOK);
}

void TF_RRecolhimentoItemProduzido::B_DossieClick(QObject *)
{
    // The trace runs before the dialog, so a start with no boxes is warned about before a file is
    // asked for.
    Executa();
    const QString arquivo = Arquivo(Tr("Salvar o dossiê do recolhimento"), QStringLiteral("pdf"), Tr("PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    Layout->SetDossie(true);
    // Volta's destructor turns dossier mode off on every exit, including when Preenche or Print
    // throws, so the next preview is not left in dossier mode.
    struct Volta
    {
        TRecolhimentoLayout *layout;
        ~Volta() { layout->SetDossie(false); }
    } volta{Layout};
    Layout->Preenche(m_resultado);
    ppRelatorio->SetDeviceType(QStringLiteral("PDFFile"));
    ppRelatorio->SetTextFileName(arquivo);
    ppRelatorio->Print();
    if (!OnArquivoExportacao)
        MessageDlg(Tr("Arquivo gravado: %1").arg(arquivo), TMsgDlgType::mtInformation, mbOK);
}

void TF_RRecolhimentoItemProduzido::edtChaveKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Any key but F3 passes through untouched.
    if (Key != Qt::Key_F3)
        return;
    const QVariant empresa = cmbEmpresa->KeyValue();
    // With no company chosen, the search uses the current company.
    const QString sql = PesquisaRecolhimento::Sql(TipoEscolhido(), empresa.isNull() ? EmpresaAtual().toDouble() : empresa.toDouble());
    // An empty statement means this start has no search.
    if (sql.isEmpty())
        return;
    QVariant valor;
    if (OnPesquisa) {
        valor = OnPesquisa(sql);
    } else {
        if (!F_PesquisaGlobal5)
            throw Exception(QStringLiteral("A janela de pesquisa não está disponível."));
        // The key in column 1, the search on the description (column 2).
        valor = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
    }
    // A cancelled search leaves both the key field and Key as they were.
    if (valor.isNull())
        return;
    // Zeroing Key consumes the F3 once a value is taken.
    Key = 0;
    // A numeric key comes back as a double and is written through qint64, so 1234567.0 becomes
    // "1234567".
    edtChave->SetText(valor.typeId() == QMetaType::Double ? QString::number(qint64(valor.toDouble()))
                                                          : valor.toString());
}
