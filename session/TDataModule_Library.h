#pragma once

#include "session/ConnectionSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;

// The module-wide data module: the module's one database connection
// Database1 (database name "Data_Base", which every query of the module
// names), the language dispatcher that switches the report forms' language,
// and the localizer of the controls' built-in texts.
//
// Database1 is normally attached to the host's connection (DBSync). Only when
// a query runs before that does it log in by itself, with the settings of
// ConnectionSettings, and then Database1AfterConnect sets the server session
// up: role, national-language settings and the current company.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    // The translation file of the controls' texts, looked for in the folder
    // of the host's executable and then next to the module's library, where
    // the module installs its own.
    static constexpr const char *TranslationFileName = "traducaodevexpress.ini";
    // The database role the module's own log-in enables.
    static constexpr const char *RoleName = "ORVEX_USER";

    // Builds the components and runs DataModuleCreate (which never throws:
    // a failure goes to the application object's exception handling).
    explicit TDataModule_Library(QObject *owner);
    // Uses the given settings for the own log-in instead of reading them.
    TDataModule_Library(QObject *owner, const ConnectionSettings &settings);
    ~TDataModule_Library() override;

    TDatabase *Database1;
    TsiLangDispatcher *siLangDispatcher_Main;
    TcxLocalizer *cxLocalizer;

    // Makes codigo_empresa the server session's current company.
    void SetEmpresa(double codigo_empresa);

    // The creation handler: removes the work folders killed processes left
    // (TWorkFolder::RemoveAbandoned) and applies the translation file
    // (TranslationFilePath), if there is one.
    void DataModuleCreate();
    // <folder of the host's executable>/traducaodevexpress.ini when it
    // exists, else the module's own next to its library, else the installed
    // one in share/orvex, when that exists; otherwise the first.
    static QString TranslationFilePath();
    // The folder of the binary holding the module's code (the library the
    // host loaded); empty when unknown.
    static QString ModuleFolder();
    // Nothing when the file does not exist. Otherwise the localizer loads it,
    // selects its second language (the last one when it has fewer) and
    // becomes active. A file that cannot be read is reported through the
    // application object's exception handling; this never throws.
    void ApplyTranslationFile(const QString &fileName);

    // The server-session set-up after the module's own log-in.
    void Database1AfterConnect(TDatabase &database);

    // The parameter list Database1 starts with (the keys of the driver, the
    // log-in settings, DEFAULT COMPANY=1), one "KEY=value" line each.
    static QStringList DesignTimeParams(const ConnectionSettings &settings);

private:
    void Build(const ConnectionSettings &settings);

    QString m_rolePassword; // never shown or logged
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TDataModule_Library> DataModule_Library;
