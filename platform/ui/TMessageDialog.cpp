/*
 * Builds and runs modal message boxes on QMessageBox. A TMessageDialog holds a text, a title, a
 * kind and a button bit set, given directly or decoded by FromFlags. Execute adds one push button
 * per set bit in kButtons order, tags each with its modal result, picks the Enter and Esc buttons
 * and returns the result of the button pressed. Titles and captions come from the shared
 * TMsgDlgTexts, so edits to it reach every later box.
 */
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TEventGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonInfo
{
    TMsgDlgBtn button;
    const char *name;
    int result;
    QMessageBox::ButtonRole role;
};

// In the order the buttons appear, left to right.
constexpr ButtonInfo kButtons[] = {
    {mbYes, "Yes", mrYes, QMessageBox::YesRole},
    {mbNo, "No", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "Abort", mrAbort, QMessageBox::RejectRole},
    {mbRetry, "Retry", mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, "Ignore", mrIgnore, QMessageBox::AcceptRole},
    {mbAll, "All", mrAll, QMessageBox::YesRole},
    {mbNoToAll, "NoToAll", mrNoToAll, QMessageBox::NoRole},
    {mbYesToAll, "YesToAll", mrYesToAll, QMessageBox::YesRole},
    {mbHelp, "Help", mrNone, QMessageBox::HelpRole},
};

// Maps a kind to the QMessageBox icon; mtCustom gets no icon.
QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// A function-local static, created on first use and shared by every caller, so edits through the
// returned reference change the titles and captions of all later boxes.
TMsgDlgTexts &MsgDlgTexts()
{
    static TMsgDlgTexts texts;
    return texts;
}

// An empty button set becomes mbOK, so a box made with 0 still gets an OK button.
TMessageDialog::TMessageDialog(const QString &text, const QString &title, TMsgDlgType type,
                               TMsgDlgButtons buttons)
    : m_text(text), m_title(title), m_type(type), m_buttons(buttons ? buttons : mbOK)
{
}

TMessageDialog TMessageDialog::FromFlags(const QString &text, const QString &caption, unsigned flags)
{
    TMsgDlgButtons buttons = mbOK;
    // The low four bits choose the buttons and the next four the icon. For example, 0x24 gives 0x4
    // (MB_YESNO, so mbYesNo) and 0x20 (MB_ICONQUESTION, so mtConfirmation). Unknown values fall
    // back to OK and mtCustom.
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        buttons = mbOKCancel;
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = mbAbortRetryIgnore;
        break;
    case MB_YESNOCANCEL:
        buttons = mbYesNoCancel;
        break;
    case MB_YESNO:
        buttons = mbYesNo;
        break;
    case MB_RETRYCANCEL:
        buttons = mbRetry | mbCancel;
        break;
    default:
        break;
    }
    TMsgDlgType type = TMsgDlgType::mtCustom;
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        type = TMsgDlgType::mtError;
        break;
    case MB_ICONQUESTION:
        type = TMsgDlgType::mtConfirmation;
        break;
    case MB_ICONWARNING:
        type = TMsgDlgType::mtWarning;
        break;
    case MB_ICONINFORMATION:
        type = TMsgDlgType::mtInformation;
        break;
    default:
        break;
    }
    return TMessageDialog(text, caption, type, buttons);
}

QString TMessageDialog::DefaultTitle(TMsgDlgType type)
{
    const TMsgDlgTexts &t = MsgDlgTexts();
    switch (type) {
    case TMsgDlgType::mtWarning:
        return t.Warning;
    case TMsgDlgType::mtError:
        return t.Error;
    case TMsgDlgType::mtInformation:
        return t.Information;
    case TMsgDlgType::mtConfirmation:
        return t.Confirm;
    case TMsgDlgType::mtCustom:
        break;
    }
    // mtCustom and any other value take the application title from MessageTitle.
    return MessageTitle();
}

QString TMessageDialog::ButtonCaption(TMsgDlgBtn button)
{
    const TMsgDlgTexts &t = MsgDlgTexts();
    switch (button) {
    case mbYes: return t.Yes;
    case mbNo: return t.No;
    case mbOK: return t.OK;
    case mbCancel: return t.Cancel;
    case mbAbort: return t.Abort;
    case mbRetry: return t.Retry;
    case mbIgnore: return t.Ignore;
    case mbAll: return t.All;
    case mbNoToAll: return t.NoToAll;
    case mbYesToAll: return t.YesToAll;
    case mbHelp: return t.Help;
    }
    // A value that is not exactly one known bit, such as mbYes | mbNo, gets an empty caption.
    return {};
}

int TMessageDialog::Execute() const
{
    QMessageBox box(iconOf(m_type), m_title, QString(), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageDlg"));
    // Plain text, so markup characters in the message are shown as typed.
    box.setTextFormat(Qt::PlainText);
    QString text = m_text;
    // Both kinds of old line end become \n. The \r\n pair is replaced first; the other order would
    // turn it into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);

    QAbstractButton *defaultButton = nullptr;
    QAbstractButton *cancelButton = nullptr;
    QAbstractButton *ok = nullptr, *yes = nullptr, *retry = nullptr, *cancel = nullptr, *no = nullptr;
    for (const ButtonInfo &info : kButtons) {
        if (!(m_buttons & info.button))
            continue;
        QPushButton *button = box.addButton(ButtonCaption(info.button), info.role);
        button->setObjectName(QLatin1String(info.name));
        // The result is read back from this property after exec, so the button itself is the only
        // link between what was pressed and the value returned.
        button->setProperty("modalResult", info.result);
        if (info.button == mbOK) ok = button;
        if (info.button == mbYes) yes = button;
        if (info.button == mbRetry) retry = button;
        if (info.button == mbCancel) cancel = button;
        if (info.button == mbNo) no = button;
    }
    // Enter presses OK, else Yes, else Retry; Esc presses Cancel, else No, else OK.
    defaultButton = ok ? ok : yes ? yes : retry;
    // For example, mbYesNo has no OK or Cancel, so Enter presses Yes and Esc presses No.
    // mbAbortRetryIgnore gets Retry as its default and no escape button.
    cancelButton = cancel ? cancel : no ? no : ok;
    // qobject_cast yields null for a null pointer, so a box with none of OK, Yes or Retry keeps
    // Qt's own default.
    if (auto *push = qobject_cast<QPushButton *>(defaultButton))
        box.setDefaultButton(push);
    if (cancelButton)
        box.setEscapeButton(cancelButton);

    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // When no button is recorded, the escape button's result is used. With no escape button
    // either, as for Abort/Retry/Ignore, the result is mrCancel.
    if (!clicked)
        clicked = cancelButton;
    return clicked ? clicked->property("modalResult").toInt() : mrCancel;
}

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    return TMessageDialog(text, TMessageDialog::DefaultTitle(type), type, buttons).Execute();
}

void ShowMessage(const QString &text)
{
    TMessageDialog(text, MessageTitle(), TMsgDlgType::mtCustom, mbOK).Execute();
}
