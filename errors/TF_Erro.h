#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>
#include <QStringList>

#include <exception>

class QLabel;
class TF_ProcessarContabilizacaoInconsistencia;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

// The module's error dialog. Its Translate becomes the application object's
// exception handler once the host has handed over its connection (DBSync):
// every error that escapes an event handler of the module's windows comes
// here. The dialog does not show the raw error text: it asks the server for
// the message meant for the user and keeps the raw text as the technical
// message, which the user can copy. An error of the server's online
// accounting (its text holds "CTB_ONLINE") lists the inconsistencies the
// server recorded instead of any message.
//
// One instance lives as long as the module and is shown again for each error.
// The handler never fails in turn: when one of its own statements fails (a
// lost connection, a failing block), the dialog shows the error's own text
// and the technical message holds both texts. An error that arrives while the
// dialog is showing waits and is shown after it closes.
class TF_Erro : public TForm
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner);
    ~TF_Erro() override;

    QLabel *Image1;      // background and frame
    QLabel *Image2;      // icon
    TMemo *Memo1;        // the message shown to the user
    TSpeedButton *SpeedButton1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Copiarinformaestcnicas1;
    TMenuItem *Fechar1;

    // The message text of the last error shown, exactly as raised (with the
    // text of a failure of the handler itself appended, when there was one).
    QString sMensagemTecnica;

    // The application object's exception event. Only the error's message
    // text is read. Never throws.
    void Translate(QObject *Sender, const std::exception &E);

    virtual void SpeedButton1Click(QObject *Sender);
    virtual void Copiarinformaestcnicas1Click(QObject *Sender);

    // The text of Memo1, its lines separated by CR LF.
    QString MemoText() const { return m_memoText; }
    // Errors waiting for the dialog to close.
    int PendingErrors() const { return int(m_pending.size()); }

protected:
    // Shows the inconsistency list of an accounting error and waits until it
    // closes.
    virtual void MostraInconsistencias(TF_ProcessarContabilizacaoInconsistencia *Form);

private:
    void Handle(const QString &message);
    void ShowUserMessage(const QString &message);
    void ShowOnlineAccounting(const QString &message);
    void ShowDialog(const QString &shown, const QString &technical);

    QString m_memoText;
    QStringList m_pending;
    int m_depth = 0;          // nested calls of Translate
    int m_accounting = 0;     // accounting errors being handled
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_Erro> F_Erro;
