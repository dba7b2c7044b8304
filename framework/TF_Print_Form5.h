#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>
#include <memory>

class QPrintDialog;
class QPrinter;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolBarStrip;
class TppReport;
class TsiLang;

// The base of every report form: the tool bar (preview, print, export, send,
// close), Enter as Tab, the click guard of the preview and print buttons,
// Preview in the module's preview window, and the form's translator
// (captions, hints and the message boxes' texts in Portuguese, Spanish and
// English, following the data module's dispatcher "siLangDispatcher_Main").
//
// A report form derived from it:
//  1. supplies its preview and print handlers by overriding B_VisualizaClick
//     and B_ImprimeClick, or by binding B_Visualiza/B_Imprime->OnClick to
//     handlers of its own in its constructor; one handler may serve both and
//     tell print from preview by comparing the sender with B_Imprime;
//  2. calls TF_Print_Form5::FormCreate first if it overrides FormCreate (the
//     click guard is installed there);
//  3. runs its report to the printer, or to the screen with Preview();
//  4. may show B_Exportar and bind it to an export operation.
// The click guard takes the focus off the focused control first (its exit
// handling runs then, inside that change of focus; an error there is shown
// and the click goes on), ends a click that arrives while another one is
// running with a silent abort, and clears its flag on every path.
//
// A descendant that changes the form's caption keeps it in every language
// unless it gives the translator its own texts for the item
// "F_Print_Form5.windowTitle" (siLang_F_Print_Form5->SetItemTexts).
class TF_Print_Form5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    TToolBarStrip *Panel_ToolBar;
    TToolBar *ToolBar1;
    // Where descendants put their controls (below the strip).
    QWidget *ClientArea;
    TSpeedButton *B_Visualiza;
    TSpeedButton *B_Imprime;
    TSpeedButton *B_Exportar;
    TSpeedButton *B_Envia;
    TSpeedButton *B_Sair;
    QWidget *ToolButton1;
    TsiLang *siLang_F_Print_Form5;

    // The printer dialog, with a page range (created on first use).
    QPrintDialog *PrintDialog1();

    // For descendants; the base does not read them.
    TQuery *MainTable = nullptr;
    TppReport *ppRelatorio = nullptr;
    qint32 QuantidadeColunas = 0;
    qint32 forma_exportar = 0;
    QString caminho;

    // Shows the report in the preview window: the window is created, shows
    // the report modally, and is released on every path. The report's device
    // type is the caller's to set ("Screen").
    void Preview(QObject *Sender, TppReport *Report);

    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void ToolButton6Click(QObject *Sender);
    virtual void B_ConfiguraClick(QObject *Sender);

protected:
    void Loaded() override;

private:
    void ExecutaVisualiza(QObject *Sender);
    void ExecutaImprime(QObject *Sender);
    void Executa(QObject *Sender, const TNotifyEvent &handler);
    void BuildTranslations();

    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
    std::unique_ptr<QPrinter> m_printer;
    QPrintDialog *m_printDialog = nullptr;
};

// The instance the export target dialog creates for its own use.
extern QPointer<TF_Print_Form5> F_Print_Form5;
