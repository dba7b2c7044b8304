/*
 * Sets up the plain screen: a sizeable frame, key preview, the close button on the tool strip, and
 * an Esc menu item that clicks that button. The form's create, show, destroy and key events go to
 * virtual handlers that descendants override.
 */
#include "framework/TF_Single_Form5.h"
#include "framework/EnterAsTab.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBarStrip.h"

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    SetBorderStyle(TBorderStyle::bsSizeable);
    SetBorderIcons(true, false);
    // Key preview lets FormKeyPress see Enter before the focused control does, which Enter as Tab
    // needs.
    SetKeyPreview(true);

    B_Sair = Panel_ToolBar->AddButton("B_Sair", "&Sair", "Fechar a tela");
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };

    PopupMenu3 = new TPopupMenu(QStringLiteral("PopupMenu3"), this);
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), Qt::Key_Escape,
                            [this](QObject *s) { Sair1Click(s); });
    PopupMenu3->AttachTo(this);

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnDestroy = [this](QObject *s) { FormDestroy(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
}

void TF_Single_Form5::B_SairClick(QObject *)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject *)
{
    // The item clicks the button instead of closing the form, so a handler that a descendant binds
    // to B_Sair also runs for Esc.
    B_Sair->Click();
}

void TF_Single_Form5::FormCreate(QObject *)
{
    // Handles pending events before a descendant's FormCreate goes on.
    Application()->ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject *)
{
}

void TF_Single_Form5::FormDestroy(QObject *)
{
}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key)
{
    EnterAsTab(this, Key, true);
}
