#pragma once

#include "platform/report/TppTextSearch.h"
#include "platform/ui/TForm.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QSplitter;
class QTimer;
class TppDocument;
class TLabel;
class TPreviewSidePanel;
class TsiLang;
class TNumEdit;
class TPanel;
class TPopupMenu;
class TppReport;
class TppViewer;
class TSpeedButton;
class TToolBar;
class TsiLang;

// The module's preview window: a maximised window around the page viewer,
// with a tool bar (close, print, save as PDF, cancel, side panel, paging with
// a page edit, zoom list), a side panel with the outline and thumbnails, a
// find bar, a status line, keyboard paging in the page edit and a pop-up menu
// with shortcuts. The report is generated into the viewer once per showing,
// when the page edit first takes the focus; the pages show as they are laid
// out, and "Cancelar" (or closing the window) stops the generation.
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
    // The report is being generated.
    bool Generating() const;

    // Asks where to save the PDF, proposing a file; empty when the user
    // cancels. A file dialog unless replaced (tests).
    std::function<QString(const QString &proposed)> AskSaveFileName;

    TToolBar *ToolBar1;
    TSpeedButton *B_Sair;
    TSpeedButton *B_Imprime;
    TSpeedButton *B_Salva;
    TSpeedButton *B_Cancelar;
    TSpeedButton *B_Painel;
    QWidget *ToolButton7;
    TPanel *Panel4;
    TPanel *Panel2;
    TLabel *Label2;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TNumEdit *NumEdit1;
    TLabel *L_Paginas;
    TSpeedButton *SpeedButton5;
    TSpeedButton *SpeedButton6;
    TPanel *Panel3;
    TLabel *Label3;
    QComboBox *AdrockComboBox1;
    QSplitter *Splitter1;
    TPreviewSidePanel *SidePanel;
    TppViewer *ppViewer1;
    TPanel *Panel5;          // find bar
    TLabel *Label5;
    QLineEdit *E_Localiza;
    TSpeedButton *B_Anterior;
    TSpeedButton *B_Proxima;
    TLabel *L_Ocorrencias;
    TPanel *Panel1;
    TLabel *L_Status;
    TPopupMenu *PopupMenu1;
    TsiLang *siLang_F_Preview;

    virtual void FormShow(QObject *Sender);
    virtual void NumEdit1Enter(QObject *Sender);
    virtual void NumEdit1Exit(QObject *Sender);
    virtual void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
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
    virtual void B_SalvaClick(QObject *Sender);
    virtual void B_CancelarClick(QObject *Sender);
    virtual void B_PainelClick(QObject *Sender);
    virtual void Localizar1Click(QObject *Sender);
    // The next (or previous) hit of the find text, going round the pages.
    void FindNext(bool backwards);
    // The hits of the find text in the pages ready.
    const std::vector<TppTextSearch::Hit> &Hits() const { return m_hits; }
    int CurrentHit() const { return m_hit; }
    // The find text is still being looked for in pages ready.
    bool Searching() const;

    // The zoom list's items, in order, in Portuguese (the list shows them in
    // the module's language).
    static const QStringList &ZoomItems();

private:
    void BuildFindBar();
    // The translator of the window's texts (TF_PreviewTranslations.cpp).
    void BuildTranslations();
    void ApplyZoom(const QString &item);
    bool ZoomShows(const QString &item) const;
    void ShowZoom();
    // The keyboard paging of the page edit (and of the page area); false
    // for a key that does not page.
    bool PagingKey(int key, Qt::KeyboardModifiers shift);
    void PagesChanged();
    void UpdateButtons();
    void SearchPages(bool fromStart);
    void SearchSlice();
    void ShowHit(bool reveal);
    void CloseFindBar();
    bool ConfirmIncomplete(const QString &question);

    std::vector<TppTextSearch::Hit> m_hits;
    int m_hit = -1;
    int m_searched = 0;      // pages searched for the find text
    std::shared_ptr<const TppDocument> m_searchDocument;   // the document they are of
    QTimer *m_searchSlice = nullptr;
    QString m_noHits = QStringLiteral("Nenhuma ocorrência");
    QString m_searching = QStringLiteral("Procurando...");
    QString m_hitOf = QStringLiteral("%1 de %2");
    QString m_pagesOf = QStringLiteral("de %1");
    QString m_saveIncomplete = QStringLiteral("O relatório foi interrompido. Salvar as %1 páginas geradas?");
    QString m_printIncomplete = QStringLiteral("O relatório foi interrompido. Imprimir as %1 páginas geradas?");
    QString m_viewerPageOf = QStringLiteral("Página %1 de %2");
    QString m_viewerInterrupted = QStringLiteral("Relatório interrompido: %1 páginas geradas");
};
