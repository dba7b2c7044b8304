#pragma once

#include "framework/TF_Global_Form5.h"

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

// The ordinary screen: the strip with the close button B_Sair, Esc to close
// (the form's pop-up menu item Sair1 clicks whatever handler B_Sair has at
// that moment), Enter as Tab (grids, memos and the pack grid's site keep
// their Enter). Sizeable, system menu and minimise box.
//
// Events are bound to the virtual handlers below; a descendant overrides a
// handler (calling the inherited one first for FormCreate, FormShow and
// FormDestroy) or binds a control to a handler of its own.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;

    virtual void B_SairClick(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormDestroy(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
};
