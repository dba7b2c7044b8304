/*
 * Finds and starts the desktop's file tools and the office suite as separate processes, passing
 * arguments as lists. FindProgram resolves every program name, in the configured search paths or
 * else on PATH and then in the suite's usual folders. OpenWithDesktop chains two xdg-mime queries
 * through RunToEnd before detaching xdg-open. SaveWorkbookAs runs a headless conversion inside a
 * temporary work folder, checks that the expected file appeared, then copies it onto the target
 * with ReplaceFile. OfficeBridge returns one static instance.
 */
#include "platform/office/TOfficeBridge.h"

#include "platform/core/Exception.h"
#include "platform/core/TWorkFolder.h"
#include "platform/office/ReplaceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kOfficeSuite = QStringLiteral("soffice");
const QString kDesktopOpen = QStringLiteral("xdg-open");
const QString kDesktopMime = QStringLiteral("xdg-mime");

// Where the office suite is installed when its folder is not on PATH.
const QStringList kSuiteFolders = {
    QStringLiteral("/usr/lib/libreoffice/program"),
    QStringLiteral("/opt/libreoffice/program"),
};

QString Absolute(const QString &file)
{
    return QFileInfo(file).absoluteFilePath();
}

} // namespace

TOfficeBridge::TOfficeBridge() = default;

QString TOfficeBridge::FindProgram(const QString &name) const
{
    // A configured search path is the only place looked in; PATH and the fixed folders are
    // skipped.
    if (!m_searchPaths.isEmpty())
        return QStandardPaths::findExecutable(name, m_searchPaths);
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, kSuiteFolders) : onPath;
}

QString TOfficeBridge::RunToEnd(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Standard input is the null device, so a program that reads input ends instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(QueryTimeoutMs))
        return QString();
    // A process that outlives the timeout is killed and waited for before the null result is
    // returned.
    if (!process.waitForFinished(QueryTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    // A crash or a nonzero exit counts as failure, even when there is output.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString TOfficeBridge::OpenWithDesktop(const QString &file) const
{
    const QString mime = FindProgram(kDesktopMime);
    const QString open = FindProgram(kDesktopOpen);
    if (mime.isEmpty() || open.isEmpty())
        return QString();
    // xdg-open itself cannot tell whether anything opened the file, so the
    // desktop is asked first whether an application is registered for it.
    const QString path = Absolute(file);
    // The first query gives the file's MIME type and the second the desktop entry registered for
    // it. Either one empty stops here.
    const QString type = RunToEnd(mime, {QStringLiteral("query"), QStringLiteral("filetype"), path}).trimmed();
    if (type.isEmpty())
        return QString();
    const QString application = RunToEnd(mime, {QStringLiteral("query"), QStringLiteral("default"), type}).trimmed();
    if (application.isEmpty())
        return QString();
    // Started detached so the application outlives this call. Success means only that xdg-open
    // started.
    if (!QProcess::startDetached(open, {path}))
        return QString();
    return application;
}

qint64 TOfficeBridge::OpenWithOfficeSuite(const QString &file) const
{
    const QString suite = FindProgram(kOfficeSuite);
    if (suite.isEmpty())
        return 0;
    qint64 pid = 0;
    // pid receives the id of the started process.
    if (!QProcess::startDetached(suite, {QStringLiteral("--nologo"), FileUrl(file)}, QString(), &pid))
        return 0;
    return pid;
}

QString TOfficeBridge::FormatOf(const QString &target)
{
    // Only 1 to 10 ASCII letters and digits pass. "Report.ODS" gives "ods", "a.tar.gz" gives "gz",
    // and "notes" or "a.x-y" gives "xlsx".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    const QString suffix = QFileInfo(target).suffix();
    return plain.match(suffix).hasMatch() ? suffix.toLower() : QStringLiteral("xlsx");
}

QString TOfficeBridge::FileUrl(const QString &file)
{
    return QUrl::fromLocalFile(Absolute(file)).toString(QUrl::FullyEncoded);
}

void TOfficeBridge::SaveWorkbookAs(const QString &source, const QString &target) const
{
    const QString suite = FindProgram(kOfficeSuite);
    if (suite.isEmpty())
        throw Exception(QStringLiteral("Não foi possível iniciar o programa de planilhas: "
                                       "o LibreOffice (soffice) não está instalado."));
    TWorkFolder work;
    if (!work.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(work.errorString()));
    // The output folder is a fresh subfolder, so the file checked afterwards can only come from
    // this conversion.
    const QString outDir = work.filePath(QStringLiteral("saida"));
    QDir().mkpath(outDir);
    const QString format = FormatOf(target);

    // A profile of its own keeps the conversion apart from a suite the user
    // has open (which would otherwise take the request and ignore it).
    QProcess process;
    process.setProgram(suite);
    process.setArguments({
        QStringLiteral("-env:UserInstallation=") + FileUrl(work.filePath(QStringLiteral("perfil"))),
        QStringLiteral("--headless"),
        QStringLiteral("--nologo"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        format,
        QStringLiteral("--outdir"),
        outDir,
        Absolute(source),
    });
    process.setStandardInputFile(QProcess::nullDevice());
    // Merged channels put the suite's error messages into the same text that the failure messages
    // quote.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // m_timeoutMs bounds both the start and the run.
    if (!process.waitForStarted(m_timeoutMs))
        throw Exception(QStringLiteral("Não foi possível iniciar o programa de planilhas: %1").arg(process.errorString()));
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw Exception(QStringLiteral("O programa de planilhas não terminou a gravação da planilha a tempo."));
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Exception(QStringLiteral("O programa de planilhas falhou ao gravar a planilha: %1").arg(output));
    // The suite names its output after the source's complete base name with the new extension.
    // Source "book.v2.ods" converted to "xlsx" is looked for as "book.v2.xlsx" in the output
    // folder.
    const QString produced = QDir(outDir).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + format);
    if (!QFileInfo::exists(produced))
        throw Exception(QStringLiteral("O programa de planilhas não gravou a planilha no formato \"%1\". %2")
                            .arg(format, output));
    // The target is touched only now, after the conversion has succeeded.
    ReplaceFile(produced, target);
}

TOfficeBridge &OfficeBridge()
{
    // A function-local static, built on the first call and shared by every caller.
    static TOfficeBridge bridge;
    return bridge;
}
