#pragma once

#include "platform/ui/TForm.h"

class QComboBox;
class TLabel;
class TNumEdit;
class TPanel;
class TPopupMenu;
class TppReport;
class TppViewer;
class TSpeedButton;
class TToolBar;
class TsiLang;

// The module's preview window: a maximised window around the page viewer,
// with a tool bar (close, print, paging with a page edit, zoom list), a status
// line, keyboard paging in the page edit and a pop-up menu with shortcuts.
// The report is generated into the viewer once per showing, when the page
// edit first takes the focus.
//
//   TFormRef<TF_Preview> preview(TForm::Create<TF_Preview>());
//   report->SetDeviceType("Screen");
//   preview->Execute(report);      // modal; returns when the window closes
class TF_Preview : public TForm
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Shows Report in the viewer, modally.
    void Execute(TppReport *Report);

    // The report has been generated into the viewer during this showing.
    bool Executed = false;

    TToolBar *ToolBar1;
    TSpeedButton *B_Sair;
    TSpeedButton *B_Imprime;
    QWidget *ToolButton7;
    TPanel *Panel4;
    TPanel *Panel2;
    TLabel *Label2;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TNumEdit *NumEdit1;
    TSpeedButton *SpeedButton5;
    TSpeedButton *SpeedButton6;
    TPanel *Panel3;
    TLabel *Label3;
    QComboBox *AdrockComboBox1;
    TppViewer *ppViewer1;
    TPanel *Panel1;
    TLabel *L_Status;
    TPopupMenu *PopupMenu1;

    virtual void FormShow(QObject *Sender);
    virtual void NumEdit1Enter(QObject *Sender);
    virtual void NumEdit1Exit(QObject *Sender);
    virtual void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void ppViewer1PageChange(QObject *Sender);
    virtual void ppViewer1StatusChange(QObject *Sender);
    virtual void SpeedButton3Click(QObject *Sender);
    virtual void SpeedButton4Click(QObject *Sender);
    virtual void SpeedButton5Click(QObject *Sender);
    virtual void SpeedButton6Click(QObject *Sender);
    virtual void AdrockComboBox1Change(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void Imprime1Click(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
    virtual void Irparapgina1Click(QObject *Sender);
    virtual void Zoom1Click(QObject *Sender);

    // The zoom list's items, in order, in Portuguese (the list shows them in
    // the module's language).
    static const QStringList &ZoomItems();

private:
    // The translator of the window's texts (TF_PreviewTranslations.cpp).
    void BuildTranslations();
    TsiLang *siLang_F_Preview = nullptr;
};
