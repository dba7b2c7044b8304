#pragma once

#include "platform/ui/TEvents.h"

#include <QList>
#include <QString>

class QWidget;

// Kind of a message box: its icon and its title.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box, combined with |.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Flags of TApplication::MessageBox: one button set plus one icon.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = mrOk, IDCANCEL = mrCancel, IDABORT = mrAbort, IDRETRY = mrRetry,
              IDIGNORE = mrIgnore, IDYES = mrYes, IDNO = mrNo;

// Titles and button captions of the message boxes. The translators of the
// report forms write them when the language changes; the built-in texts are
// the English words (which the Portuguese column also uses).
struct TMsgDlgTexts
{
    QString Warning = QStringLiteral("Warning");
    QString Error = QStringLiteral("Error");
    QString Information = QStringLiteral("Information");
    QString Confirm = QStringLiteral("Confirm");
    QString Yes = QStringLiteral("&Yes");
    QString No = QStringLiteral("&No");
    QString OK = QStringLiteral("OK");
    QString Cancel = QStringLiteral("Cancel");
    QString Abort = QStringLiteral("&Abort");
    QString Retry = QStringLiteral("&Retry");
    QString Ignore = QStringLiteral("&Ignore");
    QString All = QStringLiteral("&All");
    QString NoToAll = QStringLiteral("N&o to All");
    QString YesToAll = QStringLiteral("Yes to &All");
    QString Help = QStringLiteral("&Help");
};

// The module-wide texts in use.
TMsgDlgTexts &MsgDlgTexts();

// One modal message box. The box is a QMessageBox named "MessageDlg" whose
// buttons are named after their kind ("OK", "Yes", "No", "Cancel"...) and
// carry their modal result in the property "modalResult", so that a test can
// find and press them.
class TMessageDialog
{
public:
    TMessageDialog(const QString &text, const QString &title, TMsgDlgType type,
                   TMsgDlgButtons buttons);

    static TMessageDialog FromFlags(const QString &text, const QString &caption, unsigned flags);

    // Shows the box modally; returns the modal result of the button pressed,
    // or that of the cancel button when the box is closed otherwise.
    int Execute() const;

    QString Text() const { return m_text; }
    QString Title() const { return m_title; }
    TMsgDlgType Type() const { return m_type; }
    TMsgDlgButtons Buttons() const { return m_buttons; }

    // The title a kind of box gets when none is given.
    static QString DefaultTitle(TMsgDlgType type);
    // The caption of a button in the current language.
    static QString ButtonCaption(TMsgDlgBtn button);

private:
    QString m_text;
    QString m_title;
    TMsgDlgType m_type;
    TMsgDlgButtons m_buttons;
};

// A message box titled after its kind (Warning, Error, Information, Confirm;
// mtCustom: the application title). Returns the modal result.
int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);

// An information box with an OK button under the application title.
void ShowMessage(const QString &text);
