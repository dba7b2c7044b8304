/*
 * Implements the error dialog, a frameless fixed-size form whose constructor builds the picture
 * labels, the read-only memo, the OK button and the memo's popup menu. Translate is the entry
 * point: it either queues a message or passes it to Handle. Handle chooses between
 * ShowUserMessage, which asks the server for the user's text, and ShowOnlineAccounting, which
 * records, lists and resets inconsistencies. Both reach ShowDialog when there is something to
 * show. m_depth, m_accounting and m_pending are shared across these calls to keep one modal loop
 * at a time and to hold back messages that must wait.
 */
#include "errors/TF_Erro.h"

#include "errors/ErroPictures.h"
#include "errors/ErrorTexts.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Exception.h"
#include "platform/db/TQuery.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QTextCursor>

// Null until the instance exists, and null again once it is destroyed, because QPointer clears
// itself.
QPointer<TF_Erro> F_Erro;

namespace {

const QString DatabaseName = QStringLiteral("Data_Base");

// Runs one block of procedure calls through a query that lives only here.
void ExecBlock(const QString &block)
{
    // Each block gets a new query that is destroyed on return, so nothing from one block carries
    // over to the next.
    TQuery query;
    query.SetDatabaseName(DatabaseName);
    query.SQL().Add(block);
    query.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget *owner)
    : TForm(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(TBorderStyle::bsNone);
    SetPosition(TPosition::poScreenCenter);
    SetColor(this, clWhite());
    setAutoFillBackground(true);
    setFixedSize(479, 208);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 209);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(QPixmap::fromImage(ErroPictures::Background()));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 10, 48, 49);
    Image2->setPixmap(QPixmap::fromImage(ErroPictures::Icon()));

    Memo1 = new TMemo(QStringLiteral("Memo1"), this);
    Memo1->setGeometry(18, 66, 443, 96);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->SetReadOnly(true);
    Memo1->setTabChangesFocus(true);
    SetColor(Memo1, clWhite());
    SetFontColor(Memo1, clNavy());

    SpeedButton1 = new TSpeedButton(QStringLiteral("SpeedButton1"), this);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(392, 174, 72, 26);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };

    PopupMenu1 = new TPopupMenu(QStringLiteral("PopupMenu1"), this);
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"),
                                              QStringLiteral("Copiar informações técnicas"), {},
                                              [this](QObject *s) { Copiarinformaestcnicas1Click(s); });
    // Return on the menu closes the dialog the same way the OK button does.
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), Qt::Key_Return,
                              [this](QObject *s) { SpeedButton1Click(s); });
    PopupMenu1->AttachTo(Memo1);

    // Keeps the background beneath every other child so the memo, icon and button stay visible and
    // clickable.
    Image1->lower();
    SetActiveControl(Memo1);
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString message = ErrorTexts::MessageOf(E);
    // The single dialog cannot run a second modal loop while it shows; and a
    // second accounting error must not reset the inconsistencies that are
    // being listed. Those wait until the current one is done.
    if (Modal() || (m_accounting > 0 && ErrorTexts::IsOnlineAccountingError(message))) {
        // Example: error A is showing and error B arrives. B is appended here and is shown by the
        // loop below once A's Handle returns.
        m_pending.append(message);
        return;
    }
    // The dialog may be destroyed while its modal loop runs. alive then turns null, and no member
    // is touched after Handle returns.
    QPointer<TF_Erro> alive(this);
    ++m_depth;
    Handle(message);
    // Only the outermost call empties the queue. A nested Translate, such as one for an error
    // raised while the inconsistency list is open, handles its own message and leaves the queue
    // alone.
    if (alive && m_depth == 1) {
        while (alive && !m_pending.isEmpty())
            Handle(m_pending.takeFirst());
    }
    if (alive)
        --m_depth;
}

void TF_Erro::Handle(const QString &message)
{
    try {
        if (ErrorTexts::IsOnlineAccountingError(message))
            ShowOnlineAccounting(message);
        else
            ShowUserMessage(message);
    } catch (const std::exception &e) {
        // Showing the dialog itself failed: the standard box is all that is left.
        try {
            // The standard box shows the original text together with the failure. If that fails as
            // well, the error is dropped, so no exception leaves the handler.
            Application()->ShowException(Exception(ErrorTexts::WithHandlingFailure(
                message, QStringLiteral("Falha ao exibir a mensagem"), ErrorTexts::MessageOf(e))));
        } catch (...) {
        }
    } catch (...) {
    }
}

void TF_Erro::ShowUserMessage(const QString &message)
{
    QString shown;
    QString technical = message;
    try {
        TQuery query;
        query.SetDatabaseName(DatabaseName);
        query.SQL().Add(ErrorTexts::UserMessageStatement());
        query.ParamByName(QStringLiteral("1")).SetAsString(message);
        query.Open();
        shown = query.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const std::exception &e) {
        // No message from the server (a lost connection, for one): the
        // error's own text is shown.
        shown = message;
        technical = ErrorTexts::WithHandlingFailure(
            message, QStringLiteral("Falha ao obter a mensagem do servidor"), ErrorTexts::MessageOf(e));
    }
    ShowDialog(shown, technical);
}

void TF_Erro::ShowOnlineAccounting(const QString &message)
{
    // Raises m_accounting for the whole call and lowers it on every exit, exceptions included.
    // Meanwhile Translate queues any other accounting error.
    struct Counting
    {
        int &n;
        explicit Counting(int &counter) : n(counter) { ++n; }
        ~Counting() { --n; }
    } counting(m_accounting);

    QString technical = message;
    bool failed = false;
    // Each failure appends to technical in turn, so two failures give the original text followed
    // by both contexts.
    auto note = [&](const QString &context, const std::exception &e) {
        technical = ErrorTexts::WithHandlingFailure(technical, context, ErrorTexts::MessageOf(e));
        failed = true;
    };

    try {
        ExecBlock(ErrorTexts::RecordInconsistenciesBlock());
    } catch (const std::exception &e) {
        note(QStringLiteral("Falha ao gravar as inconsistências contábeis"), e);
    }
    // If recording failed, nothing is listed, but the reset below still runs.
    if (!failed) {
        try {
            // Released on every path, once the pending events are handled.
            TFormRef<TF_ProcessarContabilizacaoInconsistencia> form(
                Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
            form->Q_Inconsistencia->Close();
            form->Q_Inconsistencia->Open();
            // An empty list shows nothing. With no failure either, the method returns without
            // showing any dialog.
            if (!form->Q_Inconsistencia->IsEmpty())
                MostraInconsistencias(form.get());
        } catch (const std::exception &e) {
            note(QStringLiteral("Falha ao listar as inconsistências contábeis"), e);
        }
    }
    // Whatever happened above, the server's state is reset and the table emptied.
    try {
        ExecBlock(ErrorTexts::ResetInconsistenciesBlock());
    } catch (const std::exception &e) {
        note(QStringLiteral("Falha ao limpar as inconsistências contábeis"), e);
    }
    // The error's own text is shown, not a server message, and the technical text holds every
    // failure that was noted.
    if (failed)
        ShowDialog(message, technical);
}

void TF_Erro::MostraInconsistencias(TF_ProcessarContabilizacaoInconsistencia *Form)
{
    Form->ShowModal();
}

void TF_Erro::ShowDialog(const QString &shown, const QString &technical)
{
    sMensagemTecnica = technical;
    // Example: "a\rb" is kept as a, CR LF, b for the clipboard, and shown in the memo as a, LF, b.
    m_memoText = ErrorTexts::NormalizeLineBreaks(shown);
    QString display = m_memoText;
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo1->SetText(display);
    Memo1->moveCursor(QTextCursor::Start);
    SetActiveControl(Memo1);
    ShowModal();
}

void TF_Erro::SpeedButton1Click(QObject *)
{
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    // Copies the normalized memo text together with the technical text, so every copied line ends
    // in CR LF.
    QGuiApplication::clipboard()->setText(ErrorTexts::TechnicalInformation(m_memoText, sMensagemTecnica));
}
