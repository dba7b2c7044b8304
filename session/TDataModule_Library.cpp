/*
 * Sets up the module's data module. The constructor builds the language dispatcher, the database
 * component with its starting parameters and after-connect handler, and the localizer.
 * DataModuleCreate then clears abandoned work folders and applies the translation file that
 * TranslationFilePath finds. When Database1 connects, Database1AfterConnect runs three statements
 * on "Data_Base": it enables the role with the stored password, runs the national-language
 * procedure, and sets the company from DEFAULT COMPANY. DataModule_Library is a QPointer, so it
 * reads as null once the object is destroyed.
 */
#include "session/TDataModule_Library.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/InstallLayout.h"
#include "platform/core/TWorkFolder.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TcxLocalizer.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "session/OracleText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

QPointer<TDataModule_Library> DataModule_Library;

TDataModule_Library::TDataModule_Library(QObject *owner)
    : TDataModule_Library(owner, ConnectionSettings::Load())
{
}

TDataModule_Library::TDataModule_Library(QObject *owner, const ConnectionSettings &settings)
    : QObject(owner)
{
    // Build must run first, because DataModuleCreate uses cxLocalizer, which Build creates.
    Build(settings);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // An adopted connection is only forgotten; an own one is closed.
    Database1->Close();
}

// DEFAULT COMPANY=1 here is the value Database1AfterConnect reads back, so changing it changes the
// company set on the module's own log-in.
QStringList TDataModule_Library::DesignTimeParams(const ConnectionSettings &settings)
{
    return {
        QStringLiteral("SERVER NAME=") + settings.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + settings.userName,
        QStringLiteral("PASSWORD=") + settings.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::Build(const ConnectionSettings &settings)
{
    setObjectName(QStringLiteral("DataModule_Library"));

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->SetLangNames(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    siLangDispatcher_Main->SetActiveLanguage(1);

    Database1 = new TDatabase(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    Database1->SetQtDriver(settings.qtDriver);
    Database1->Params().Assign(DesignTimeParams(settings));
    Database1->OnAfterConnect = [this](TDatabase &database) { Database1AfterConnect(database); };
    // The role password is kept only in this member; Database1AfterConnect reads it on each
    // connect.
    m_rolePassword = settings.rolePassword;

    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));
}

void TDataModule_Library::DataModuleCreate()
{
    // Work folders of exports whose process was killed are removed on the
    // next start; those of running processes stay.
    TWorkFolder::RemoveAbandoned();
    ApplyTranslationFile(TranslationFilePath());
}

QString TDataModule_Library::ModuleFolder()
{
    // The binary that holds this function: the module's library when the
    // host loaded it, the program itself when linked in.
    Dl_info info{};
    // dladdr maps the address of this static function to the file of the binary holding it; a zero
    // result or a null name gives an empty folder.
    if (!dladdr(reinterpret_cast<void *>(&TDataModule_Library::ModuleFolder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QString TDataModule_Library::TranslationFilePath()
{
    const QString name = QString::fromLatin1(TranslationFileName);
    // The host's folder is tried first and is also returned when no candidate exists, so
    // ApplyTranslationFile then finds no file and does nothing.
    const QString hosts = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (QFileInfo::exists(hosts))
        return hosts;
    const QString folder = ModuleFolder();
    if (folder.isEmpty())
        return hosts;
    // The module's own next to its library (the build), then the installed one.
    QStringList candidates{QDir(folder).filePath(name)};
    for (const QString &data : InstallLayout::DataFolders(folder))
        candidates << QDir(data).filePath(name);
    for (const QString &candidate : std::as_const(candidates))
        if (QFileInfo::exists(candidate))
            return candidate;
    return hosts;
}

void TDataModule_Library::ApplyTranslationFile(const QString &fileName)
{
    // A missing file is not an error: the localizer is simply never activated.
    if (!QFile::exists(fileName))
        return;
    try {
        cxLocalizer->LoadFromFile(fileName);
        cxLocalizer->SetLanguageIndex(1);
        cxLocalizer->SetActive(true);
    } catch (const std::exception &e) {
        // The data module is still created, without translations.
        Application()->HandleException(this, e);
    }
}

void TDataModule_Library::Database1AfterConnect(TDatabase &database)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));

    // An unusable password makes SetRoleStatement throw here, before any statement of the set-up
    // runs.
    q.SQL().SetText(SetRoleStatement(QString::fromLatin1(RoleName), m_rolePassword));
    q.ExecSQL();

    q.SQL().SetText(QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();

    double company = 1;
    // The parameter is text; a value TryStrToFloat cannot read, such as an empty one, falls back
    // to company 1.
    if (!TryStrToFloat(database.Params().Values(QStringLiteral("DEFAULT COMPANY")), company))
        company = 1;
    // Unlike the role statement, the company goes in as a bound parameter.
    q.SQL().SetText(QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
    q.ExecSQL();
}

// This is the same call as the last step of Database1AfterConnect, with the caller's code, on
// whatever connection "Data_Base" is at the time.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
