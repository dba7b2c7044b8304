#include "framework/TF_Preview.h"

#include "framework/TNumEdit.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QStyle>

namespace {

TSpeedButton *PagingButton(const QString &name, const QString &hint, QStyle::StandardPixmap glyph, QWidget *parent)
{
    auto *button = new TSpeedButton(name, parent);
    button->setFixedSize(25, 25);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->SetGlyph(parent->style()->standardIcon(glyph));
    button->SetHint(hint);
    return button;
}

TPanel *GroupPanel(const QString &name, QWidget *parent)
{
    auto *panel = new TPanel(name, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);   // lowered bevel
    return panel;
}

} // namespace

const QStringList &TF_Preview::ZoomItems()
{
    static const QStringList items = {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%",
                                      "50%", "75%", "100%", "150%"};
    return items;
}

TF_Preview::TF_Preview(QWidget *parent) : TForm(parent)
{
    setObjectName("F_Preview");
    SetCaption("Visualização");
    SetPosition(TPosition::poScreenCenter);
    setWindowState(Qt::WindowMaximized);
    resize(1024, 720);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Tool bar: close, print, divider, then the paging and zoom groups.
    ToolBar1 = new TToolBar("ToolBar1", this);
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameShape(QFrame::NoFrame);
    ToolBar1->setStyleSheet("TToolBar#ToolBar1 { border-bottom: 1px solid palette(mid); }");
    B_Sair = new TSpeedButton("B_Sair", ToolBar1);
    B_Sair->setFixedSize(65, 50);
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Sair->SetCaption("&Sair");
    B_Sair->SetHint("Fechar a janela");
    B_Sair->SetGlyph(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = new TSpeedButton("B_Imprime", ToolBar1);
    B_Imprime->setFixedSize(65, 50);
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Imprime->SetCaption("&Imprime");
    B_Imprime->SetHint("Imprimir o relatório");
    B_Imprime->SetGlyph(style()->standardIcon(QStyle::SP_FileIcon));
    ToolBar1->AddControl(B_Sair);
    ToolBar1->AddControl(B_Imprime);
    ToolButton7 = ToolBar1->AddDivider("ToolButton7", 8);

    Panel4 = new TPanel("Panel4", ToolBar1);
    auto *groups = new QHBoxLayout(Panel4);
    groups->setContentsMargins(0, 2, 0, 2);
    groups->setSpacing(4);

    Panel2 = GroupPanel("Panel2", Panel4);
    auto *paging = new QGridLayout(Panel2);
    paging->setContentsMargins(4, 1, 4, 2);
    paging->setSpacing(2);
    Label2 = new TLabel("Label2", "Paginação", Panel2);
    SpeedButton3 = PagingButton("SpeedButton3", "Primeira página", QStyle::SP_MediaSkipBackward, Panel2);
    SpeedButton4 = PagingButton("SpeedButton4", "Página anterior", QStyle::SP_MediaSeekBackward, Panel2);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName("NumEdit1");
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    NumEdit1->setToolTip("Ir para a página ...");
    NumEdit1->setFixedWidth(60);
    SetFontBold(NumEdit1, true);
    SpeedButton5 = PagingButton("SpeedButton5", "Próxima página", QStyle::SP_MediaSeekForward, Panel2);
    SpeedButton6 = PagingButton("SpeedButton6", "Última página", QStyle::SP_MediaSkipForward, Panel2);
    paging->addWidget(Label2, 0, 0, 1, 5);
    paging->addWidget(SpeedButton3, 1, 0);
    paging->addWidget(SpeedButton4, 1, 1);
    paging->addWidget(NumEdit1, 1, 2);
    paging->addWidget(SpeedButton5, 1, 3);
    paging->addWidget(SpeedButton6, 1, 4);

    Panel3 = GroupPanel("Panel3", Panel4);
    auto *zoom = new QVBoxLayout(Panel3);
    zoom->setContentsMargins(4, 1, 4, 2);
    zoom->setSpacing(2);
    Label3 = new TLabel("Label3", "Zoom", Panel3);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName("AdrockComboBox1");
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->addItems(ZoomItems());
    AdrockComboBox1->setToolTip("Zoom");
    AdrockComboBox1->setMinimumWidth(140);
    zoom->addWidget(Label3);
    zoom->addWidget(AdrockComboBox1);

    groups->addWidget(Panel2);
    groups->addWidget(Panel3);
    ToolBar1->AddControl(Panel4);

    // The page area between the tool bar and the status line.
    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName("ppViewer1");
    ppViewer1->SetBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->SetPageColor(clWindow());
    ppViewer1->SetDeadSpace(30);
    ppViewer1->SetZoomPercentage(100);
    ppViewer1->SetZoomSetting(TppViewer::ZoomSetting::PageWidth);

    Panel1 = new TPanel("Panel1", this);
    Panel1->setFixedHeight(15);
    auto *status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new TLabel("L_Status", "...", Panel1);
    SetFontBold(L_Status, true);
    status->addWidget(L_Status);
    status->addStretch();

    layout->addWidget(ToolBar1);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new TPopupMenu("PopupMenu1", this);
    PopupMenu1->Add("Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), [this](QObject *s) { Imprime1Click(s); });
    PopupMenu1->AddSeparator("N1");
    PopupMenu1->Add("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G),
                    [this](QObject *s) { Irparapgina1Click(s); });
    PopupMenu1->Add("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), [this](QObject *s) { Zoom1Click(s); });
    PopupMenu1->AddSeparator("N3");
    PopupMenu1->Add("Sair1", "Sair", QKeySequence(Qt::Key_Escape), [this](QObject *s) { Sair1Click(s); });
    PopupMenu1->AttachTo(this);

    // Handlers, bound to the virtual methods.
    OnShow = [this](QObject *s) { FormShow(s); };
    NumEdit1->OnEnter = [this](QObject *s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject *s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(s, key, shift); };
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject *s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { SpeedButton6Click(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    connect(AdrockComboBox1, &QComboBox::activated, this,
            [this] { Guarded(AdrockComboBox1, [this] { AdrockComboBox1Change(AdrockComboBox1); }); });
    connect(ppViewer1, &TppViewer::PageChange, this,
            [this] { Guarded(ppViewer1, [this] { ppViewer1PageChange(ppViewer1); }); });
    connect(ppViewer1, &TppViewer::StatusChange, this,
            [this] { Guarded(ppViewer1, [this] { ppViewer1StatusChange(ppViewer1); }); });

    // The page edit is the first control able to take the focus.
    setTabOrder(NumEdit1, AdrockComboBox1);
    BuildTranslations();
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Execute(TppReport *Report)
{
    ppViewer1->SetReport(Report);
    ShowModal();
}

void TF_Preview::FormShow(QObject *)
{
    Executed = false;
    // Selecting the first item here does not run the change handler.
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    if (Executed)
        return;
    if (TppReport *report = ppViewer1->Report())
        report->PrintToDevices();
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject *)
{
    // The value as text, then as a whole number; a number beyond 32 bits fails.
    const QString text = FloatToStr(NumEdit1->Value());
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    ppViewer1->GotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrl = (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    const int bottom = ppViewer1->VScrollRange() - ppViewer1->VisibleHeight();
    const int v = ppViewer1->VScrollPosition();
    const int vStep = ppViewer1->VScrollIncrement();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        if (v == 0) {
            ppViewer1->PriorPage();
            ppViewer1->SetVScrollPosition(bottom);
        } else {
            ppViewer1->SetVScrollPosition(v - 10 * vStep);
        }
        break;
    case Qt::Key_PageDown:
        if (v == bottom) {
            ppViewer1->NextPage();
            ppViewer1->SetVScrollPosition(0);
        } else {
            ppViewer1->SetVScrollPosition(v + 10 * vStep);
        }
        break;
    case Qt::Key_Home:
        if (ctrl)
            ppViewer1->FirstPage();
        else
            ppViewer1->SetVScrollPosition(0);
        break;
    case Qt::Key_End:
        if (ctrl)
            ppViewer1->LastPage();
        else
            ppViewer1->SetVScrollPosition(bottom);
        break;
    case Qt::Key_Up:
        ppViewer1->SetVScrollPosition(v - vStep);
        break;
    case Qt::Key_Down:
        ppViewer1->SetVScrollPosition(v + vStep);
        break;
    case Qt::Key_Left:
        ppViewer1->SetHScrollPosition(ppViewer1->HScrollPosition() - ppViewer1->HScrollIncrement());
        break;
    case Qt::Key_Right:
        ppViewer1->SetHScrollPosition(ppViewer1->HScrollPosition() + ppViewer1->HScrollIncrement());
        break;
    default:
        break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject *)
{
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject *)
{
    L_Status->SetCaption(ppViewer1->Status());
}

void TF_Preview::SpeedButton3Click(QObject *) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(QObject *) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(QObject *) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(QObject *) { ppViewer1->LastPage(); }

void TF_Preview::AdrockComboBox1Change(QObject *)
{
    // By position: the list shows the items in the module's language.
    const QString item = ZoomItems().value(AdrockComboBox1->currentIndex());
    if (item == QStringLiteral("Largura da Página"))
        ppViewer1->SetZoomSetting(TppViewer::ZoomSetting::PageWidth);
    else if (item == QStringLiteral("Página Inteira"))
        ppViewer1->SetZoomSetting(TppViewer::ZoomSetting::WholePage);
    else if (item == QLatin1String("Tamanho Normal"))
        ppViewer1->SetZoomPercentage(100);
    else if (item.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const int percentage = item.chopped(1).toInt(&ok);
        if (ok && (percentage == 10 || percentage == 25 || percentage == 50 || percentage == 75
                   || percentage == 100 || percentage == 150))
            ppViewer1->SetZoomPercentage(percentage);
    }
    SetActiveControl(NumEdit1);
}

void TF_Preview::B_ImprimeClick(QObject *) { ppViewer1->Print(); }
void TF_Preview::B_SairClick(QObject *) { Close(); }
void TF_Preview::Imprime1Click(QObject *) { B_Imprime->Click(); }
void TF_Preview::Sair1Click(QObject *) { B_Sair->Click(); }
void TF_Preview::Irparapgina1Click(QObject *) { SetActiveControl(NumEdit1); }
void TF_Preview::Zoom1Click(QObject *) { SetActiveControl(AdrockComboBox1); }
