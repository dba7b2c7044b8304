// The preview window's texts in the module's three languages (1 Portuguese,
// 2 Spanish, 3 English). Captions and accelerators match the report forms'
// ("&Sair", "&Salir", "E&xit"), so one key closes both windows in every
// language. The pop-up menu's shortcuts (Ctrl+P, Ctrl+G, Ctrl+Z, Esc) are the
// same in all three.
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QComboBox>
#include <iterator>

void TF_Preview::BuildTranslations()
{
    siLang_F_Preview = new TsiLang(this);
    siLang_F_Preview->setObjectName(QStringLiteral("siLang_F_Preview"));
    TsiLang *lang = siLang_F_Preview;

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
    for (int i = 0; i < int(std::size(zoomItems)); ++i)
        lang->AddString(QStringLiteral("AdrockComboBox1.Items[%1]").arg(i),
                        [this, i](const QString &t) { AdrockComboBox1->setItemText(i, t); }, zoomItems[i]);

    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Imprime1")), "text", {"Imprime", "Imprime", "Print"});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Irparapgina1")), "text",
                      {"Ir para página ...", "Ir a la página ...", "Go to page ..."});
    lang->AddProperty(PopupMenu1->FindItem(QStringLiteral("Sair1")), "text", {"Sair", "Salir", "Exit"});

    lang->SetDispatcher(TsiLangDispatcher::Find(QStringLiteral("siLangDispatcher_Main")));
}
