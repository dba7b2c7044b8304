#pragma once

#include <QString>

class QSqlDriver;

// The module's shared library as the suite's host uses it: loaded with
// dlopen, its three entry points resolved by name, and unloaded with
// dlclose. A failure inside an entry point comes back as a HostError with
// the module's text (OrvexLastError).
class ModuleLibrary
{
public:
    // Loads the library and resolves DBSync, Ex_F_RRastreabilidadeItemProduzido
    // and LibExit. Throws HostError when the file cannot be loaded or an entry
    // point is missing (the library is unloaded again).
    explicit ModuleLibrary(const QString &path);
    // Unloads the library if still loaded (after LibExit when it has not run).
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    // <directory of the program>/../lib/librastreabilidade.so
    static QString DefaultPath();

    void DBSync(QSqlDriver *handle);
    // Passes the raw handle value, as a host of another language would.
    void DBSyncRaw(void *handle);
    void Show(bool modal);
    // The recall report (Ex_F_RRecolhimentoItemProduzido, which a module
    // may lack: HostError then).
    void ShowRecall(bool modal);
    void LibExit();
    // dlclose; the entry points are gone afterwards.
    void Unload();

    bool Loaded() const { return m_handle != nullptr; }
    bool Exited() const { return m_exited; }
    const QString &Path() const { return m_path; }

private:
    void CheckLastError(const char *entry);
    void RequireLoaded() const;

    QString m_path;
    void *m_handle = nullptr;
    void *m_dbSync = nullptr;
    void *m_show = nullptr;
    void *m_showRecall = nullptr;
    void *m_libExit = nullptr;
    void *m_lastError = nullptr;
    bool m_exited = false;
};
