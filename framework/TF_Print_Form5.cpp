#include "framework/TF_Print_Form5.h"
#include "framework/EnterAsTab.h"
#include "framework/IPreviewWindow.h"
#include "platform/core/Exception.h"
#include "platform/report/TppPrintDialog.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolBarStrip.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QPrinter>

QPointer<TF_Print_Form5> F_Print_Form5;

namespace {

const QString kFormCaption = QStringLiteral("Relatorio");
const QString kCaptionItem = QStringLiteral("F_Print_Form5.windowTitle");

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    SetCaption(kFormCaption);
    SetBorderStyle(TBorderStyle::bsSingle);
    SetBorderIcons(false, false);
    SetPosition(TPosition::poScreenCenter);
    SetKeyPreview(true);

    Panel_ToolBar = new TToolBarStrip(this);
    ClientArea = Panel_ToolBar->PlaceAtTopOf(this);
    ToolBar1 = Panel_ToolBar->ToolBar();
    B_Visualiza = Panel_ToolBar->AddButton("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = Panel_ToolBar->AddButton("B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = Panel_ToolBar->AddButton("B_Exportar", "E&xportar", "Exportar");
    B_Envia = Panel_ToolBar->AddButton("B_Envia", "&Envia", "Enviar E-mail");
    B_Sair = Panel_ToolBar->AddButton("B_Sair", "&Sair", "Fechar a janela");
    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"), 8);
    B_Exportar->hide();
    B_Envia->hide();

    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    // One run for both buttons: the descendant's B_VisualizaClick, which tells
    // print from preview by the sender.
    B_Imprime->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };

    siLang_F_Print_Form5 = new TsiLang(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    BuildTranslations();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::BuildTranslations()
{
    TsiLang *lang = siLang_F_Print_Form5;
    lang->AddProperty(this, "windowTitle", {kFormCaption, "Reporte", "Report"});
    lang->AddProperty(B_Visualiza, "text", {"&Visualiza", "&Ver", "&View"});
    lang->AddProperty(B_Imprime, "text", {"&Imprime", "&Imprime", "&Print"});
    lang->AddProperty(B_Exportar, "text", {"E&xportar", "E&xportar", "Expor&t"});
    lang->AddProperty(B_Envia, "text", {"&Envia", "&Envia", "&Send"});
    lang->AddProperty(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    lang->AddProperty(B_Visualiza, "toolTip",
                      {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    lang->AddProperty(B_Imprime, "toolTip",
                      {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    lang->AddProperty(B_Exportar, "toolTip", {"Exportar", "Exportar", "Export"});
    lang->AddProperty(B_Envia, "toolTip", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    lang->AddProperty(B_Sair, "toolTip", {"Fechar a janela", "Cierre la ventana", "Close the window"});

    // The message boxes' title and button captions; Portuguese uses the
    // English words.
    struct MsgText
    {
        const char *name;
        QString TMsgDlgTexts::*text;
        QStringList texts;
    };
    const MsgText msgTexts[] = {
        {"SMsgDlgWarning", &TMsgDlgTexts::Warning, {"Warning", "Advertencia", "Warning"}},
        {"SMsgDlgError", &TMsgDlgTexts::Error, {"Error", "Error", "Error"}},
        {"SMsgDlgInformation", &TMsgDlgTexts::Information, {"Information", "Información", "Information"}},
        {"SMsgDlgConfirm", &TMsgDlgTexts::Confirm, {"Confirm", "Confirmar", "Confirm"}},
        {"SMsgDlgYes", &TMsgDlgTexts::Yes, {"&Yes", "&Sí", "&Yes"}},
        {"SMsgDlgNo", &TMsgDlgTexts::No, {"&No", "&No", "&No"}},
        {"SMsgDlgOK", &TMsgDlgTexts::OK, {"OK", "OK", "OK"}},
        {"SMsgDlgCancel", &TMsgDlgTexts::Cancel, {"Cancel", "Cancelar", "Cancel"}},
        {"SMsgDlgAbort", &TMsgDlgTexts::Abort, {"&Abort", "&Abortar", "&Abort"}},
        {"SMsgDlgRetry", &TMsgDlgTexts::Retry, {"&Retry", "&Reintente", "&Retry"}},
        {"SMsgDlgIgnore", &TMsgDlgTexts::Ignore, {"&Ignore", "&Pasar por alto", "&Ignore"}},
        {"SMsgDlgAll", &TMsgDlgTexts::All, {"&All", "&Todo", "&All"}},
        {"SMsgDlgNoToAll", &TMsgDlgTexts::NoToAll, {"N&o to All", "N&o a todo", "N&o to All"}},
        {"SMsgDlgYesToAll", &TMsgDlgTexts::YesToAll, {"Yes to &All", "Sí &a todo", "Yes to &All"}},
        {"SMsgDlgHelp", &TMsgDlgTexts::Help, {"&Help", "&Ayudar", "&Help"}},
    };
    for (const MsgText &m : msgTexts) {
        QString TMsgDlgTexts::*member = m.text;
        lang->AddString(QString::fromLatin1(m.name),
                        [member](const QString &t) { MsgDlgTexts().*member = t; }, m.texts);
    }
}

void TF_Print_Form5::Loaded()
{
    // A descendant with a caption of its own keeps it in every language,
    // unless it gave the translator texts for it.
    if (Caption() != kFormCaption && siLang_F_Print_Form5->Text(kCaptionItem, 1) == kFormCaption)
        siLang_F_Print_Form5->SetItemTexts(kCaptionItem, {Caption(), Caption(), Caption()});
    siLang_F_Print_Form5->SetDispatcher(TsiLangDispatcher::Find(QStringLiteral("siLangDispatcher_Main")));
}

void TF_Print_Form5::FormCreate(QObject *)
{
    Application()->ProcessMessages();
    // The handlers the descriptions bound: the descendant's where it has them.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject *s) { ExecutaVisualiza(s); };
    B_Imprime->OnClick = [this](QObject *s) { ExecutaImprime(s); };
    BotaoClicado = false;
}

void TF_Print_Form5::ExecutaVisualiza(QObject *Sender)
{
    Executa(Sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ExecutaImprime(QObject *Sender)
{
    Executa(Sender, EventoImprimeFilho);
}

void TF_Print_Form5::Executa(QObject *Sender, const TNotifyEvent &handler)
{
    // The focused control's exit handling runs inside this change of focus;
    // its errors are handled there and do not end the click. A control that
    // refuses to be left (a date that does not exist) keeps the focus: the
    // report does not run on a value the user did not give.
    const QPointer<QWidget> lastField = focusWidget();
    SetActiveControl(nullptr);
    if (QWidget *kept = focusWidget(); kept && kept != this && isAncestorOf(kept))
        Abort();
    if (BotaoClicado)
        Abort();
    BotaoClicado = true;
    struct Clear
    {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{BotaoClicado};
    if (handler)
        handler(Sender);
    // After the preview or the print the user goes on where he was (a
    // warning instead sends the focus to the field it names).
    if (lastField && lastField->isEnabled() && lastField->isVisible() && lastField->focusPolicy() != Qt::NoFocus)
        SetActiveControl(lastField);
}

void TF_Print_Form5::Preview(QObject *, TppReport *Report)
{
    const std::unique_ptr<IPreviewWindow> window = PreviewWindowFactory()();
    TFormRef<TForm> release(window ? window->Form() : nullptr);
    if (window)
        window->Execute(Report);
}

void TF_Print_Form5::FormShow(QObject *)
{
}

void TF_Print_Form5::FormKeyPress(QObject *, QChar &Key)
{
    EnterAsTab(this, Key, false);
}

void TF_Print_Form5::B_VisualizaClick(QObject *)
{
}

void TF_Print_Form5::B_SairClick(QObject *)
{
    Close();
}

void TF_Print_Form5::ToolButton6Click(QObject *)
{
    Close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject *)
{
    // The reports' own print dialog: printer, copies and page range.
    QPrinter printer(QPrinter::HighResolution);
    TppPrintDialog::Run(printer, 0);
}
