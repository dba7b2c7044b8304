/*
 * Shows a report in a modal preview window. Execute gives the report to the viewer and calls
 * ShowModal; the pages are laid out when the page edit takes the focus (NumEdit1Enter), once per
 * showing. Viewer signals keep the page edit, status line, page count, zoom list and find hits in
 * step. Print and save need a finished run, Cancelar or closing the window stops a run, and an
 * interrupted run asks before printing or saving. The find bar searches the pages in timed slices
 * driven by a single-shot timer, keeping the hits in m_hits and the current one in m_hit. The zoom
 * index and whether the side panel shows are kept in user settings.
 */
#include "framework/TF_Preview.h"

#include "framework/TNumEdit.h"
#include "framework/TPreviewSidePanel.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/UserSettings.h"
#include "platform/report/TppPdfDevice.h"
#include "platform/report/TppPrintDialog.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TGlyphs.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTimer>

namespace {

// User setting keys: the zoom list's index and whether the side panel shows.
const QString ZoomKey = QStringLiteral("visualizacao/zoom");
const QString SidePanelKey = QStringLiteral("visualizacao/painel");
constexpr int SidePanelWidth = 180;   // pixels, when the window opens
constexpr qint64 SearchSliceMs = 15;   // the find bar's search, between two looks at the events

// A tool-bar button of the window, with the forms' glyph of its name.
TSpeedButton *ToolButton(const QString &name, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *button = new TSpeedButton(name, parent);
    button->setFixedSize(65, 50);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->setIconSize(QSize(24, 24));
    button->SetGlyph(TGlyphs::ForButton(name));
    return button;
}

// A small icon-only button showing one of the style's standard icons, used for paging and for the
// find bar's arrows.
TSpeedButton *PagingButton(const QString &name, const QString &hint, QStyle::StandardPixmap glyph, QWidget *parent)
{
    auto *button = new TSpeedButton(name, parent);
    button->setFixedSize(25, 25);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->SetGlyph(parent->style()->standardIcon(glyph));
    button->SetHint(hint);
    return button;
}

// A frame that holds one labelled group of the tool bar, such as paging or zoom.
TPanel *GroupPanel(const QString &name, QWidget *parent)
{
    auto *panel = new TPanel(name, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);   // lowered bevel
    return panel;
}

} // namespace

// ApplyZoom and ZoomShows compare these exact texts, and the saved zoom setting is an index into
// this list, so changing a text or the order changes what a saved index brings back.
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
    B_Sair = ToolButton("B_Sair", "&Sair", "Fechar a janela", ToolBar1);
    B_Imprime = ToolButton("B_Imprime", "&Imprime", "Imprimir o relatório", ToolBar1);
    B_Salva = ToolButton("B_Salva", "Sal&va PDF", "Salvar o relatório em PDF (Ctrl+S)", ToolBar1);
    B_Salva->setFixedWidth(80);   // its caption is longer than the others'
    B_Cancelar = ToolButton("B_Cancelar", "&Cancelar", "Parar a geração do relatório", ToolBar1);
    // Shown only while NumEdit1Enter is laying out the pages.
    B_Cancelar->setVisible(false);
    B_Painel = ToolButton("B_Painel", "Í&ndice", "Mostrar ou ocultar o índice e as miniaturas", ToolBar1);
    // Its checked state is the side panel's visibility, and B_PainelClick saves it.
    B_Painel->setCheckable(true);
    ToolBar1->AddControl(B_Sair);
    ToolBar1->AddControl(B_Imprime);
    ToolBar1->AddControl(B_Salva);
    ToolBar1->AddControl(B_Cancelar);
    ToolBar1->AddControl(B_Painel);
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
    L_Paginas = new TLabel("L_Paginas", QString(), Panel2);
    // The label's width holds a count of up to five digits, so the paging group does not widen
    // while the count grows.
    L_Paginas->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("de 99999")));
    SpeedButton5 = PagingButton("SpeedButton5", "Próxima página", QStyle::SP_MediaSeekForward, Panel2);
    SpeedButton6 = PagingButton("SpeedButton6", "Última página", QStyle::SP_MediaSkipForward, Panel2);
    // Row 0 holds the group caption across all six columns. Row 1 holds first, previous, the page
    // edit, the page count, next and last.
    paging->addWidget(Label2, 0, 0, 1, 6);
    paging->addWidget(SpeedButton3, 1, 0);
    paging->addWidget(SpeedButton4, 1, 1);
    paging->addWidget(NumEdit1, 1, 2);
    paging->addWidget(L_Paginas, 1, 3);
    paging->addWidget(SpeedButton5, 1, 4);
    paging->addWidget(SpeedButton6, 1, 5);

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

    // The page area between the tool bar and the status line, beside the
    // side panel.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName("ppViewer1");
    ppViewer1->SetBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->SetPageColor(clWindow());
    ppViewer1->SetDeadSpace(30);
    ppViewer1->SetZoomPercentage(100);
    // The viewer starts at page width; FormShow then applies the zoom that was saved.
    ppViewer1->SetZoomSetting(TppViewer::ZoomSetting::PageWidth);
    SidePanel = new TPreviewSidePanel(ppViewer1, Splitter1);
    Splitter1->addWidget(SidePanel);
    Splitter1->addWidget(ppViewer1);
    // Only the page area grows when the window is resized, and dragging the splitter cannot fold
    // the side panel away.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setCollapsible(0, false);
    // The side panel shows unless the user hid it last time, because the default is true.
    const bool sidePanel = OpenUserSettings()->value(SidePanelKey, true).toBool();
    SidePanel->setVisible(sidePanel);
    B_Painel->setChecked(sidePanel);

    // Panel5 has to exist before the layout below places it between the tool bar and the pages.
    BuildFindBar();

    Panel1 = new TPanel("Panel1", this);
    Panel1->setFixedHeight(15);
    auto *status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new TLabel("L_Status", "...", Panel1);
    SetFontBold(L_Status, true);
    status->addWidget(L_Status);
    status->addStretch();

    layout->addWidget(ToolBar1);
    layout->addWidget(Panel5);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new TPopupMenu("PopupMenu1", this);
    PopupMenu1->Add("Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), [this](QObject *s) { Imprime1Click(s); });
    PopupMenu1->AddSeparator("N1");
    PopupMenu1->Add("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G),
                    [this](QObject *s) { Irparapgina1Click(s); });
    PopupMenu1->Add("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), [this](QObject *s) { Zoom1Click(s); });
    PopupMenu1->AddSeparator("N2");
    PopupMenu1->Add("Salvar1", "Salvar em PDF ...", QKeySequence(Qt::CTRL | Qt::Key_S),
                    [this](QObject *) { B_Salva->Click(); });
    PopupMenu1->Add("Localizar1", "Localizar ...", QKeySequence(Qt::CTRL | Qt::Key_F),
                    [this](QObject *s) { Localizar1Click(s); });
    PopupMenu1->Add("Proxima1", "Próxima ocorrência", QKeySequence(Qt::Key_F3), [this](QObject *) { FindNext(false); });
    PopupMenu1->Add("Anterior1", "Ocorrência anterior", QKeySequence(Qt::SHIFT | Qt::Key_F3),
                    [this](QObject *) { FindNext(true); });
    PopupMenu1->AddSeparator("N3");
    // Escape goes to Sair1Click, which closes the find bar first when it has the focus.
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
    B_Salva->OnClick = [this](QObject *s) { B_SalvaClick(s); };
    B_Cancelar->OnClick = [this](QObject *s) { B_CancelarClick(s); };
    B_Painel->OnClick = [this](QObject *s) { B_PainelClick(s); };
    OnClose = [this](QObject *, TCloseAction &) {
        // Closing the window stops a generation still running.
        if (TppReport *report = ppViewer1->Report())
            report->Cancel();
    };
    connect(AdrockComboBox1, &QComboBox::activated, this,
            [this] { Guarded(AdrockComboBox1, [this] { AdrockComboBox1Change(AdrockComboBox1); }); });
    connect(ppViewer1, &TppViewer::PageChange, this,
            [this] { Guarded(ppViewer1, [this] { ppViewer1PageChange(ppViewer1); }); });
    connect(ppViewer1, &TppViewer::StatusChange, this,
            [this] { Guarded(ppViewer1, [this] { ppViewer1StatusChange(ppViewer1); }); });
    connect(ppViewer1, &TppViewer::PagesChange, this, [this] { Guarded(ppViewer1, [this] { PagesChanged(); }); });
    connect(ppViewer1, &TppViewer::ZoomChange, this, [this] { Guarded(ppViewer1, [this] { ShowZoom(); }); });
    // With key preview on, FormKeyDown sees keys before the focused control, so the zoom keys work
    // from any control.
    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { FormKeyDown(s, key, shift); };

    // The page edit is the first control able to take the focus.
    setTabOrder(NumEdit1, AdrockComboBox1);
    // Sets the print and save buttons from the viewer's state before any report is given.
    UpdateButtons();

    BuildTranslations();
}

// Builds the find bar, hidden until Ctrl+F. Typing starts the search again from the first page,
// while Enter and the arrow buttons step through the hits. The single-shot timer with interval 0
// runs one SearchSlice each time it fires, after the pending events.
void TF_Preview::BuildFindBar()
{
    Panel5 = new TPanel("Panel5", this);
    auto *bar = new QHBoxLayout(Panel5);
    bar->setContentsMargins(6, 2, 6, 2);
    bar->setSpacing(4);
    Label5 = new TLabel("Label5", "Localizar:", Panel5);
    E_Localiza = new QLineEdit(Panel5);
    E_Localiza->setObjectName("E_Localiza");
    E_Localiza->setClearButtonEnabled(true);
    E_Localiza->setMinimumWidth(260);
    E_Localiza->addAction(TGlyphs::Named("localiza"), QLineEdit::LeadingPosition);
    B_Anterior = PagingButton("B_Anterior", "Ocorrência anterior (Shift+F3)", QStyle::SP_ArrowUp, Panel5);
    B_Proxima = PagingButton("B_Proxima", "Próxima ocorrência (F3)", QStyle::SP_ArrowDown, Panel5);
    L_Ocorrencias = new TLabel("L_Ocorrencias", QString(), Panel5);
    bar->addWidget(Label5);
    bar->addWidget(E_Localiza);
    bar->addWidget(B_Anterior);
    bar->addWidget(B_Proxima);
    bar->addWidget(L_Ocorrencias);
    bar->addStretch();
    Panel5->setVisible(false);
    B_Anterior->OnClick = [this](QObject *) { FindNext(true); };
    B_Proxima->OnClick = [this](QObject *) { FindNext(false); };
    connect(E_Localiza, &QLineEdit::textChanged, this, [this] { Guarded(E_Localiza, [this] { SearchPages(true); }); });
    m_searchSlice = new QTimer(this);
    m_searchSlice->setSingleShot(true);
    m_searchSlice->setInterval(0);
    connect(m_searchSlice, &QTimer::timeout, this, [this] { Guarded(E_Localiza, [this] { SearchSlice(); }); });
    connect(E_Localiza, &QLineEdit::returnPressed, this, [this] { Guarded(E_Localiza, [this] { FindNext(false); }); });
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Execute(TppReport *Report)
{
    // ShowModal blocks until the window closes. The pages are not made here but in NumEdit1Enter.
    ppViewer1->SetReport(Report);
    ShowModal();
}

bool TF_Preview::Generating() const
{
    const TppReport *report = ppViewer1->Report();
    // With no report set, nothing counts as generating.
    return report && report->Generating();
}

void TF_Preview::FormShow(QObject *)
{
    // Clearing Executed on each show lets the next time the page edit takes the focus generate the
    // report once more.
    Executed = false;
    // The side panel gets 180 pixels and the viewer the rest, but never less than 180. A width of
    // 1024 gives 180 and 844.
    Splitter1->setSizes({SidePanelWidth, std::max(SidePanelWidth, width() - SidePanelWidth)});
    // The zoom the user chose last (the first item at first); selecting it
    // here does not run the change handler.
    const int zoom = OpenUserSettings()->value(ZoomKey, 0).toInt();
    // A saved index outside the list falls back to item 0, page width.
    AdrockComboBox1->setCurrentIndex(zoom >= 0 && zoom < AdrockComboBox1->count() ? zoom : 0);
    ApplyZoom(ZoomItems().value(AdrockComboBox1->currentIndex()));
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    NumEdit1->selectAll();
    if (Executed)
        return;
    Executed = true;
    TppReport *report = ppViewer1->Report();
    if (!report)
        return;
    // The window stays responsive while the pages are laid out: they show
    // as they come, and Cancelar or closing the window stops the run.
    B_Cancelar->setVisible(true);
    UpdateButtons();
    // This guard hides Cancelar and refreshes the buttons when PrintToDevices returns or throws,
    // so neither a cancelled nor a failed run leaves Cancelar showing.
    const struct Done
    {
        TF_Preview *preview;
        ~Done()
        {
            preview->B_Cancelar->setVisible(false);
            preview->UpdateButtons();
        }
    } done{this};
    // The pages show as they come while this runs; PagesChanged keeps the count, the buttons and
    // the search up to date meanwhile.
    report->PrintToDevices();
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
    // The edit shows the page on screen, also when that page did not change.
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Enter goes to the typed page at once. Other keys page the viewer as PagingKey does, but they
    // are not cleared, so the edit still gets them.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        NumEdit1Exit(Sender);
    else
        PagingKey(Key, Shift);
}

bool TF_Preview::PagingKey(int key, Qt::KeyboardModifiers shift)
{
    // True only for Control on its own; with Shift or Alt held as well, Home and End scroll within
    // the page instead.
    const bool ctrl = (shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    // The last scroll position of the page. A range of 2000 with 700 visible gives 1300.
    const int bottom = ppViewer1->VScrollRange() - ppViewer1->VisibleHeight();
    const int v = ppViewer1->VScrollPosition();
    const int vStep = ppViewer1->VScrollIncrement();
    switch (key) {
    case Qt::Key_PageUp:
        // Page Up at the top of a page moves to the bottom of the previous page; anywhere else it
        // scrolls ten steps up.
        if (v == 0) {
            ppViewer1->PriorPage();
            ppViewer1->SetVScrollPosition(bottom);
        } else {
            ppViewer1->SetVScrollPosition(v - 10 * vStep);
        }
        return true;
    case Qt::Key_PageDown:
        // Page Down at the very bottom moves to the top of the next page; anywhere else it scrolls
        // ten steps down.
        if (v == bottom) {
            ppViewer1->NextPage();
            ppViewer1->SetVScrollPosition(0);
        } else {
            ppViewer1->SetVScrollPosition(v + 10 * vStep);
        }
        return true;
    case Qt::Key_Home:
        if (ctrl)
            ppViewer1->FirstPage();
        else
            ppViewer1->SetVScrollPosition(0);
        return true;
    case Qt::Key_End:
        if (ctrl)
            ppViewer1->LastPage();
        else
            ppViewer1->SetVScrollPosition(bottom);
        return true;
    case Qt::Key_Up:
        ppViewer1->SetVScrollPosition(v - vStep);
        return true;
    case Qt::Key_Down:
        ppViewer1->SetVScrollPosition(v + vStep);
        return true;
    case Qt::Key_Left:
        ppViewer1->SetHScrollPosition(ppViewer1->HScrollPosition() - ppViewer1->HScrollIncrement());
        return true;
    case Qt::Key_Right:
        ppViewer1->SetHScrollPosition(ppViewer1->HScrollPosition() + ppViewer1->HScrollIncrement());
        return true;
    // Any other key is left to the caller.
    default:
        return false;
    }
}

// Keys of the whole window, before the focused control: Ctrl++ and Ctrl+-
// zoom wherever the focus is (with or without the Shift that some keyboards
// need for "+"); with the focus on the page area (after a click on a page)
// the paging keys work there as they do in the page edit.
void TF_Preview::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    const Qt::KeyboardModifiers held = Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Both Control alone and Control with Shift count, so a "+" that needs Shift still zooms.
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Equal and Underscore are the same keys read with the other Shift state.
        if (Key == Qt::Key_Plus || Key == Qt::Key_Equal) {
            ppViewer1->ZoomBy(1);
            // Clearing the key keeps it from the focused control.
            Key = 0;
            return;
        }
        if (Key == Qt::Key_Minus || Key == Qt::Key_Underscore) {
            ppViewer1->ZoomBy(-1);
            Key = 0;
            return;
        }
    }
    // The paging keys act here only when the page area itself has the focus; the page edit handles
    // them on its own.
    if (QApplication::focusWidget() == ppViewer1 && PagingKey(Key, Shift))
        Key = 0;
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
    const int index = AdrockComboBox1->currentIndex();
    // When the index is outside the list, the shown text is used instead.
    ApplyZoom(ZoomItems().value(index, AdrockComboBox1->currentText()));
    // Only a real item's index is saved.
    if (index >= 0 && index < ZoomItems().size())
        OpenUserSettings()->setValue(ZoomKey, index);
    // The focus goes back to the page edit, so the paging keys work again right away.
    SetActiveControl(NumEdit1);
}

// Whether a zoom item names the viewer's zoom as it is now.
bool TF_Preview::ZoomShows(const QString &item) const
{
    const TppViewer::ZoomSetting zoom = ppViewer1->Zoom();
    if (item == QStringLiteral("Largura da Página"))
        return zoom == TppViewer::ZoomSetting::PageWidth;
    if (item == QStringLiteral("Página Inteira"))
        return zoom == TppViewer::ZoomSetting::WholePage;
    // Past the two fitting modes only a percentage zoom can match. A zoom of 75 percent matches
    // "75%".
    if (zoom != TppViewer::ZoomSetting::Percentage)
        return false;
    // "Tamanho Normal" and "100%" both match 100 percent.
    if (item == QLatin1String("Tamanho Normal"))
        return ppViewer1->ZoomPercentage() == 100;
    return item == QStringLiteral("%1%").arg(ppViewer1->ZoomPercentage());
}

// The zoom list shows the zoom in effect: its item when one names it, else
// the percentage (after Ctrl+wheel or Ctrl++).
void TF_Preview::ShowZoom()
{
    const int current = AdrockComboBox1->currentIndex();
    // Keeping the current item when it still matches stops the list jumping from "Tamanho Normal"
    // to "100%".
    if (current >= 0 && ZoomShows(ZoomItems().value(current)))
        return;
    const QStringList &items = ZoomItems();
    for (int i = 0; i < items.size(); ++i)
        if (ZoomShows(items[i])) {
            AdrockComboBox1->setCurrentIndex(i);
            return;
        }
    // When no item matches, as with a percentage the list lacks, index -1 selects no item, so the
    // placeholder with the effective percentage shows.
    AdrockComboBox1->setPlaceholderText(QStringLiteral("%1%").arg(ppViewer1->EffectivePercentage()));
    AdrockComboBox1->setCurrentIndex(-1);
}

// Text outside the list changes nothing. "80%" is read as 80 and ignored, while "150%" sets 150.
void TF_Preview::ApplyZoom(const QString &item)
{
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
}

void TF_Preview::B_ImprimeClick(QObject *)
{
    // Before printing, an interrupted run asks whether its partial pages should go out.
    if (!ConfirmIncomplete(m_printIncomplete))
        return;
    ppViewer1->Print();
}

// After Cancelar the pages made so far are printed or saved only when the
// user says so; the question names how many there are.
bool TF_Preview::ConfirmIncomplete(const QString &question)
{
    // The question is asked only when the run was interrupted and left some pages; otherwise the
    // action goes ahead.
    if (!ppViewer1->Interrupted() || ppViewer1->PageCount() == 0)
        return true;
    // question carries a %1 that receives the page count; the action goes ahead only when the
    // answer is Yes.
    return MessageDlg(question.arg(ppViewer1->PageCount()), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}
void TF_Preview::B_SairClick(QObject *)
{
    // Cancelling first stops a run still laying out pages; OnClose cancels again when the window
    // closes.
    if (TppReport *report = ppViewer1->Report())
        report->Cancel();
    Close();
}

void TF_Preview::Imprime1Click(QObject *) { B_Imprime->Click(); }

void TF_Preview::Sair1Click(QObject *)
{
    // Esc in the find bar closes the bar, not the window.
    if (Panel5->isVisible() && E_Localiza->hasFocus()) {
        CloseFindBar();
        return;
    }
    B_Sair->Click();
}

void TF_Preview::B_CancelarClick(QObject *)
{
    if (TppReport *report = ppViewer1->Report())
        report->Cancel();
}

void TF_Preview::B_PainelClick(QObject *)
{
    SidePanel->setVisible(B_Painel->isChecked());
    // The choice is saved, so the next window opens the same way.
    OpenUserSettings()->setValue(SidePanelKey, B_Painel->isChecked());
}

void TF_Preview::B_SalvaClick(QObject *)
{
    // Holding the document through the shared pointer keeps it alive during the file dialog, even
    // if the viewer gets another document meanwhile.
    const std::shared_ptr<const TppDocument> document = ppViewer1->SharedDocument();
    TppReport *report = ppViewer1->Report();
    // The method returns without a word unless the run is complete and the viewer holds every page
    // of the document. A viewer with 3 of 5 pages is refused.
    if (!report || !document || !ppViewer1->Complete() || ppViewer1->PageCount() == 0
        || ppViewer1->PageCount() < document->PageCount())
        return;
    if (!ConfirmIncomplete(m_saveIncomplete))
        return;
    const QString name = report->PrinterSetup().DocumentName;
    const QString proposed = TppPrintDialog::ProposedFileName(name);
    // When the AskSaveFileName function is set, it supplies the file name instead of the dialog;
    // an empty name cancels.
    QString file = AskSaveFileName ? AskSaveFileName(proposed)
                                   : QFileDialog::getSaveFileName(this, B_Salva->Hint(), proposed,
                                                                  QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    // The extension is added unless it is already there in any letter case: "Relatorio" becomes
    // "Relatorio.pdf", and "A.PDF" stays as it is.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    TppPdfDevice::Write(*document, file, report->DocumentTitle());
    // The folder is remembered only after Write returns without throwing.
    RememberFolder(UserSettingKeys::PrintFolder, QFileInfo(file).absolutePath());
}

void TF_Preview::Localizar1Click(QObject *)
{
    Panel5->setVisible(true);
    E_Localiza->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old text lets new typing replace it.
    E_Localiza->selectAll();
}

void TF_Preview::CloseFindBar()
{
    Panel5->setVisible(false);
    // Clearing the marks removes the highlights but keeps the hits; FindNext opens the bar again.
    ppViewer1->SetMarks({});
    SetActiveControl(NumEdit1);
}

// More pages are ready (or another report shows): the page count, the
// buttons, and the find text in the new pages.
void TF_Preview::PagesChanged()
{
    // m_pagesOf receives the count; with no pages the label is empty.
    L_Paginas->SetCaption(ppViewer1->PageCount() > 0 ? m_pagesOf.arg(ppViewer1->PageCount()) : QString());
    UpdateButtons();
    // Passing false resumes from the last page searched, unless the document has changed.
    if (!E_Localiza->text().trimmed().isEmpty())
        SearchPages(false);
}

void TF_Preview::UpdateButtons()
{
    // Print and save are enabled only for a run that is finished, has pages and is not still
    // generating.
    const bool done = ppViewer1->Complete() && ppViewer1->PageCount() > 0 && !Generating();
    B_Imprime->setEnabled(done);
    B_Salva->setEnabled(done);
}

// Looks for the find text: from the first page (FromStart), or on in the
// pages that became ready since. The pages are searched in slices of a few
// milliseconds with the window's events handled between them, so typing
// into the find bar never waits for a long report: the hits and their count
// grow as the search goes on.
void TF_Preview::SearchPages(bool fromStart)
{
    // A different shared document, such as another report, starts the search over as if from the
    // start.
    if (fromStart || ppViewer1->SharedDocument() != m_searchDocument) {
        m_hits.clear();
        m_hit = -1;
        m_searched = 0;
        m_searchDocument = ppViewer1->SharedDocument();
        // The old marks and the count are cleared without moving the view.
        ShowHit(false);
    }
    // The timer starts only when some pages are still unsearched and the find text is not blank.
    if (ppViewer1->PageCount() > m_searched && !E_Localiza->text().trimmed().isEmpty())
        m_searchSlice->start();
}

bool TF_Preview::Searching() const
{
    return m_searchSlice->isActive();
}

void TF_Preview::SearchSlice()
{
    const TppDocument *document = ppViewer1->Document();
    // A slice that belongs to another document stops here; SearchPages starts the search again for
    // the new one.
    if (!document || ppViewer1->SharedDocument() != m_searchDocument)
        return;
    const QString text = E_Localiza->text();
    QElapsedTimer slice;
    slice.start();
    // Pages are numbered from 1. m_searched counts the pages done and is raised before use, so 0
    // searches page 1 next. elapsed starts near 0, so each slice looks at one page or more.
    while (m_searched < ppViewer1->PageCount() && slice.elapsed() < SearchSliceMs) {
        ++m_searched;
        std::vector<TppTextSearch::Hit> found = TppTextSearch::Find(*document, m_searched, m_searched, text);
        m_hits.insert(m_hits.end(), found.begin(), found.end());
    }
    // The view jumps only when the first hits appear, not on later slices.
    const bool reveal = m_hit < 0 && !m_hits.empty();
    if (reveal) {
        // The first hit from the page on screen on.
        m_hit = 0;
        // Picks the first hit on or after the page on screen; if every hit is earlier, it stays at
        // 0.
        for (size_t i = 0; i < m_hits.size(); ++i)
            if (m_hits[i].page >= ppViewer1->AbsolutePageNo()) {
                m_hit = int(i);
                break;
            }
    }
    ShowHit(reveal);
    // Runs the next slice once the waiting events have been handled.
    if (m_searched < ppViewer1->PageCount())
        m_searchSlice->start();
}

void TF_Preview::FindNext(bool backwards)
{
    if (!Panel5->isVisible() || E_Localiza->text().trimmed().isEmpty()) {
        Localizar1Click(this);
        return;
    }
    if (m_hits.empty())
        return;
    const int n = int(m_hits.size());
    // The step wraps around. With 4 hits, forward from 3 gives 0 and backward from 0 gives (0 + 3)
    // % 4 = 3. From -1, either direction picks 0.
    m_hit = m_hit < 0 ? 0 : (m_hit + (backwards ? n - 1 : 1)) % n;
    ShowHit(true);
}

void TF_Preview::ShowHit(bool reveal)
{
    std::vector<TppViewer::Mark> marks;
    marks.reserve(m_hits.size());
    for (const TppTextSearch::Hit &hit : m_hits)
        marks.push_back({hit.page, hit.box});
    // The marks are built again from every hit, and m_hit marks the current one.
    ppViewer1->SetMarks(std::move(marks), m_hit);
    const bool more = m_searched < ppViewer1->PageCount();
    // A blank find text empties the label. With no hits, it shows searching while pages remain and
    // the no-hits text otherwise. With hits, it shows the 1-based current hit and the total.
    if (E_Localiza->text().trimmed().isEmpty())
        L_Ocorrencias->SetCaption(QString());
    else if (m_hits.empty())
        L_Ocorrencias->SetCaption(more ? m_searching : m_noHits);
    else
        L_Ocorrencias->SetCaption(m_hitOf.arg(m_hit + 1).arg(m_hits.size()));
    // The view moves only when asked to and the current hit exists.
    if (reveal && m_hit >= 0 && size_t(m_hit) < m_hits.size())
        ppViewer1->ShowBox(m_hits[size_t(m_hit)].page, m_hits[size_t(m_hit)].box);
}
void TF_Preview::Irparapgina1Click(QObject *) { SetActiveControl(NumEdit1); }
void TF_Preview::Zoom1Click(QObject *) { SetActiveControl(AdrockComboBox1); }
