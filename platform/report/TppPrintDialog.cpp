/*
 * Connects reports to the platform's QPrintDialog: Install and Remove set or clear Run as
 * TppReport's default dialog, and Run limits the page range, proposes a file name and remembers
 * the folder the user printed to.
 */
#include "platform/report/TppPrintDialog.h"

#include "platform/core/UserSettings.h"
#include "platform/report/TppReport.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

void TppPrintDialog::Install()
{
    TppReport::SetDefaultPrintDialog(&TppPrintDialog::Run);
}

void TppPrintDialog::Remove()
{
    TppReport::SetDefaultPrintDialog({});
}

QString TppPrintDialog::ProposedFileName(const QString &documentName)
{
    // " Vendas/Mês " becomes "Vendas-Mês.pdf" in the remembered folder; a slash would otherwise
    // name a subfolder.
    QString name = documentName.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Relatório");
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(RememberedFolder(UserSettingKeys::PrintFolder)).filePath(name + QStringLiteral(".pdf"));
}

bool TppPrintDialog::Run(QPrinter &printer, int pageCount)
{
    QPrintDialog dialog(&printer);
    // 9999 stands in as the upper limit while the page count is not known.
    dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The dialog's own proposal is the working folder; the report's name in
    // the folder used last is what people expect.
    if (printer.outputFileName().isEmpty())
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(ProposedFileName(printer.docName()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The folder is remembered only after the user accepts and the printer has an output file.
    if (!printer.outputFileName().isEmpty())
        RememberFolder(UserSettingKeys::PrintFolder, QFileInfo(printer.outputFileName()).absolutePath());
    return true;
}
