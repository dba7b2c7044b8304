// The preview window's texts in the module's three languages (1 Portuguese,
// 2 Spanish, 3 English). Captions and accelerators match the report forms'
// ("&Sair", "&Salir", "E&xit"), so one key closes both windows in every
// language. The pop-up menu's shortcuts (Ctrl+P, Ctrl+G, Ctrl+Z, Esc) are the
// same in all three.
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "framework/TPreviewSidePanel.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QComboBox>
#include <iterator>

// Registers each translatable text of the window with the translator as three texts, in the order
// Portuguese, Spanish, English, and then hooks the translator to the main dispatcher. It reads the
// tool bar buttons, the labels, the zoom list, the side panel, the viewer and the pop-up menu, so
// it must run after all of them are built, and PopupMenu1->FindItem must find every item name used
// below.
void TF_Preview::BuildTranslations()
{
    // The translator is a child of the window, so it is freed along with the window.
    siLang_F_Preview = new TsiLang(this);
    siLang_F_Preview->setObjectName(QStringLiteral("siLang_F_Preview"));
    TsiLang *lang = siLang_F_Preview;

    // AddProperty stores a Qt property by name, so each string must match a real property of that
    // object. The "&" in captions marks the accelerator letter.
    lang->AddProperty(this, "windowTitle", {"Visualização", "Vista previa", "Preview"});
    lang->AddProperty(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    lang->AddProperty(B_Sair, "toolTip", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    lang->AddProperty(B_Imprime, "text", {"&Imprime", "&Imprime", "&Print"});
    lang->AddProperty(B_Imprime, "toolTip", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    lang->AddProperty(Label2, "text", {"Paginação", "Paginación", "Pages"});
    lang->AddProperty(SpeedButton3, "toolTip", {"Primeira página", "Primera página", "First page"});
    lang->AddProperty(SpeedButton4, "toolTip", {"Página anterior", "Página anterior", "Previous page"});
    lang->AddProperty(NumEdit1, "toolTip", {"Ir para a página ...", "Ir a la página ...", "Go to page ..."});
    lang->AddProperty(SpeedButton5, "toolTip", {"Próxima página", "Página siguiente", "Next page"});
    lang->AddProperty(SpeedButton6, "toolTip", {"Última página", "Última página", "Last page"});

    // The zoom list's named items; the percentages read alike everywhere.
    const QStringList zoomItems[] = {{"Largura da Página", "Ancho de página", "Page Width"},
                                     {"Página Inteira", "Página completa", "Whole Page"},
                                     {"Tamanho Normal", "Tamaño normal", "Normal Size"}};
    // The callback writes row i of AdrockComboBox1, so rows 0 to 2 must hold these named items in
    // this order. For example, i = 1 sets row 1 to "Página completa" in Spanish; the key is
    // "AdrockComboBox1.Items[1]".
    for (int i = 0; i < int(std::size(zoomItems)); ++i)
        lang->AddString(QStringLiteral("AdrockComboBox1.Items[%1]").arg(i),
                        [this, i](const QString &t) { AdrockComboBox1->setItemText(i, t); }, zoomItems[i]);

    // Menu items are looked up by object name. Their texts carry no "&" because the menu's
    // shortcuts do not depend on the caption.
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Imprime1")), "text", {"Imprime", "Imprime", "Print"});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Irparapgina1")), "text",
                      {"Ir para página ...", "Ir a la página ...", "Go to page ..."});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Sair1")), "text", {"Sair", "Salir", "Exit"});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Salvar1")), "text",
                      {"Salvar em PDF ...", "Guardar en PDF ...", "Save as PDF ..."});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Localizar1")), "text",
                      {"Localizar ...", "Buscar ...", "Find ..."});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Proxima1")), "text",
                      {"Próxima ocorrência", "Siguiente resultado", "Next match"});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Anterior1")), "text",
                      {"Ocorrência anterior", "Resultado anterior", "Previous match"});

    // Find bar, side panel, save and cancel.
    const QStringList salva{"Sal&va PDF", "&Guardar PDF", "Sa&ve PDF"};
    // Registered before the sizing loop below, which changes the text directly and bypasses the
    // translator.
    lang->AddProperty(B_Salva, "text", salva);
    // Wide enough for its caption in every language.
    for (const QString &caption : salva) {
        B_Salva->setText(caption);
        // The width only grows, because the current width takes part in the max. For example, with
        // hints of 80, 95 and 90 pixels the button ends fixed at 95, so no caption is clipped when
        // the language changes.
        B_Salva->setFixedWidth(std::max(B_Salva->width(), B_Salva->sizeHint().width()));
    }
    // The loop leaves the last caption (English) on the button, so the Portuguese one is put back
    // as the starting text.
    B_Salva->setText(salva.first());
    lang->AddProperty(B_Salva, "toolTip", {"Salvar o relatório em PDF (Ctrl+S)", "Guardar el informe en PDF (Ctrl+S)",
                                           "Save the report as PDF (Ctrl+S)"});
    lang->AddProperty(B_Cancelar, "text", {"&Cancelar", "&Cancelar", "&Cancel"});
    lang->AddProperty(B_Cancelar, "toolTip", {"Parar a geração do relatório", "Detener la generación del informe",
                                              "Stop generating the report"});
    lang->AddProperty(B_Painel, "text", {"Í&ndice", "Í&ndice", "Co&ntents"});
    lang->AddProperty(B_Painel, "toolTip", {"Mostrar ou ocultar o índice e as miniaturas",
                                            "Mostrar u ocultar el índice y las miniaturas",
                                            "Show or hide the contents and the thumbnails"});
    lang->AddProperty(Label5, "text", {"Localizar:", "Buscar:", "Find:"});
    lang->AddProperty(B_Anterior, "toolTip", {"Ocorrência anterior (Shift+F3)", "Resultado anterior (Shift+F3)",
                                              "Previous match (Shift+F3)"});
    lang->AddProperty(B_Proxima, "toolTip", {"Próxima ocorrência (F3)", "Siguiente resultado (F3)",
                                             "Next match (F3)"});
    // Tab indexes are fixed: the outline must be tab 0 and the thumbnails tab 1 of the side panel.
    lang->AddString("SidePanelOutline", [this](const QString &t) { SidePanel->setTabText(0, t); },
                    {"Índice", "Índice", "Contents"});
    // The text is a template; the side panel fills "%1" with a page number, so every language must
    // keep "%1".
    lang->AddString("SidePanelPage", [this](const QString &t) { SidePanel->SetPageText(t); },
                    {"Página %1", "Página %1", "Page %1"});
    lang->AddString("SidePanelThumbnails", [this](const QString &t) { SidePanel->setTabText(1, t); },
                    {"Miniaturas", "Miniaturas", "Thumbnails"});
    // These callbacks only store the text in the members that the find bar and the confirmations
    // format later. The header's defaults equal the Portuguese texts, so the window reads
    // correctly before any language is applied.
    lang->AddString("NoHits", [this](const QString &t) { m_noHits = t; },
                    {"Nenhuma ocorrência", "Ningún resultado", "No matches"});
    lang->AddString("Searching", [this](const QString &t) { m_searching = t; },
                    {"Procurando...", "Buscando...", "Searching..."});
    lang->AddString("HitOf", [this](const QString &t) { m_hitOf = t; }, {"%1 de %2", "%1 de %2", "%1 of %2"});
    lang->AddString("PagesOf", [this](const QString &t) { m_pagesOf = t; }, {"de %1", "de %1", "of %1"});
    lang->AddString("SaveIncomplete", [this](const QString &t) { m_saveIncomplete = t; },
                    {"O relatório foi interrompido. Salvar as %1 páginas geradas?",
                     "El informe fue interrumpido. ¿Guardar las %1 páginas generadas?",
                     "The report was interrupted. Save the %1 pages generated?"});
    lang->AddString("PrintIncomplete", [this](const QString &t) { m_printIncomplete = t; },
                    {"O relatório foi interrompido. Imprimir as %1 páginas geradas?",
                     "El informe fue interrumpido. ¿Imprimir las %1 páginas generadas?",
                     "The report was interrupted. Print the %1 pages generated?"});
    // The viewer's status line.
    lang->AddString("ViewerPageOf",
                    [this](const QString &t) {
                        // The viewer takes both status texts at once, so each callback stores its
                        // own text and resends the pair.
                        m_viewerPageOf = t;
                        // Whichever of the two callbacks runs first sends the other member's
                        // current value, which is the Portuguese default until that one is also
                        // applied.
                        ppViewer1->SetStatusTexts(m_viewerPageOf, m_viewerInterrupted);
                    },
                    {"Página %1 de %2", "Página %1 de %2", "Page %1 of %2"});
    lang->AddString("ViewerInterrupted",
                    [this](const QString &t) {
                        m_viewerInterrupted = t;
                        ppViewer1->SetStatusTexts(m_viewerPageOf, m_viewerInterrupted);
                    },
                    {"Relatório interrompido: %1 páginas geradas", "Informe interrumpido: %1 páginas generadas",
                     "Report interrupted: %1 pages generated"});

    // Done last, once every item is registered. The dispatcher is looked up by its object name.
    lang->SetDispatcher(TsiLangDispatcher::Find(QStringLiteral("siLangDispatcher_Main")));
}
