/*
 * Creates, checks and updates a database stored as a folder holding main.db plus one file for each
 * schema in schemaNames(). createDatabase first makes each file with owner-only rights. It then
 * writes the DDL, the default messages, the role hash and the settings in one transaction, with
 * the format marker written last. A failure removes the files it made. databaseState uses which
 * files exist, plus the format and incomplete settings, to tell Missing, Incomplete or Complete.
 * The setters call requireDatabase first, so they only write to a complete database. Settings are
 * name/value rows in main.orvex_settings.
 */
#include "server/Storage.h"

#include "platform/core/Exception.h"
#include "server/RawDatabase.h"
#include "server/RolePassword.h"
#include "server/SqliteUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex::server {

namespace {

// dual and the settings of the server, in main.db.
const char *const MainDdl = R"(
CREATE TABLE dual (DUMMY VARCHAR2(1));
INSERT INTO dual VALUES ('X');
CREATE TABLE orvex_settings (NAME VARCHAR2(64) PRIMARY KEY, VALUE VARCHAR2(4000));
)";

// The server's own objects in the suite's schemas (ORVEX_SESSION is private
// to each session: every connection makes its own, see Connection::open).
const char *const ObjectsDdl = R"(
CREATE TABLE orvex.CLAUSULA_IN (
  CHAVE NUMBER NOT NULL,
  VALOR VARCHAR2(4000));
CREATE INDEX orvex.CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);
CREATE TABLE orvex.USUARIO_EMPRESA (
  USUARIO VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA NUMBER NOT NULL,
  PRIMARY KEY (USUARIO, CODIGO_EMPRESA));
CREATE VIEW orvex.EMPRESAS_PERMITIDAS AS
  SELECT CODIGO_EMPRESA FROM USUARIO_EMPRESA WHERE USUARIO = ora_user();
CREATE TABLE orvex.ERRO_MENSAGEM (
  ORDEM NUMBER NOT NULL,
  PADRAO VARCHAR2(200) NOT NULL,
  MENSAGEM VARCHAR2(4000));
CREATE TABLE orvex_fis.EMPRESA (
  CODIGO_EMPRESA NUMBER(4) NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL VARCHAR2(100) NOT NULL,
  NOME_FANTASIA VARCHAR2(60),
  CNPJ VARCHAR2(18),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  ENDERECO VARCHAR2(100),
  CIDADE VARCHAR2(60),
  UF VARCHAR2(2),
  LOGOTIPO BLOB);
CREATE TABLE orvex_fis.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA NUMBER,
  DATA DATE,
  CHAVE NUMBER,
  ESPECIE VARCHAR2(60),
  DOCUMENTO VARCHAR2(60),
  DESCRICAO_ERRO VARCHAR2(4000));
)";

// Default user messages: an application error gives its own text (a NULL
// message), known server errors a plain sentence. Patterns are LIKE patterns
// over the whole error text; the first match in ORDEM wins.
struct DefaultMessage
{
    // Written to ORDEM; lower values are tried first.
    int order;
    const char *pattern;
    const char *message; // nullptr: the error's own text after its code
};
// In LIKE, each _ matches one character, so the first pattern takes ORA-20 followed by any three
// characters.
const DefaultMessage DefaultMessages[] = {
    {10, "%ORA-20___:%", nullptr},
    {20, "%ORA-00001:%", "Registro já cadastrado: a operação repetiria uma chave única."},
    {30, "%ORA-00942:%", "Tabela ou visão inexistente, ou o usuário não tem acesso a ela."},
    {40, "%ORA-00904:%", "A instrução usa um campo que não existe."},
    {50, "%ORA-01722:%", "Número inválido."},
    {60, "%ORA-01400:%", "Um campo obrigatório não foi informado."},
    {70, "%ORA-01407:%", "Um campo obrigatório não foi informado."},
    {80, "%ORA-02291:%", "O registro referenciado não existe."},
    {90, "%ORA-02292:%", "O registro não pode ser excluído porque há registros que dependem dele."},
    {100, "%ORA-01843:%", "Mês inválido na data informada."},
    {110, "%ORA-01847:%", "Dia inválido na data informada."},
    {120, "%ORA-01858:%", "Data inválida: há letras onde se esperavam números."},
    {130, "%ORA-01861:%", "Data inválida: o texto não segue o formato de data."},
    {140, "%ORA-01979:%", "Senha do papel de acesso inválida."},
    {150, "%ORA-01476:%", "Divisão por zero."},
    {160, "%ORA-03113:%", "A conexão com o banco de dados foi perdida."},
    {170, "%ORA-03114:%", "Não há conexão com o banco de dados."},
    {180, "%ORA-01013:%", "A operação foi cancelada."},
};

void writeSetting(RawDatabase &db, const QString &name, const QString &value)
{
    // NAME is the primary key, so writing a name again replaces its value instead of failing.
    db.exec(QStringLiteral("INSERT OR REPLACE INTO main.orvex_settings (NAME, VALUE) VALUES (?, ?)"),
            {name, value});
}

void writeRolePassword(RawDatabase &db, const QString &password)
{
    writeSetting(db, QStringLiteral("role_hash"), RolePassword::make(password).hash());
    // Only the hash is left in the settings; any role_salt or role_iterations rows are removed.
    db.exec(QStringLiteral("DELETE FROM main.orvex_settings WHERE NAME IN ('role_salt', 'role_iterations')"));
}

void requireDatabase(const QString &dir)
{
    // Complete returns; Incomplete and Missing both throw, each with its own message.
    switch (databaseState(dir)) {
    case DatabaseState::Complete:
        return;
    case DatabaseState::Incomplete:
        throw EDatabaseError(QStringLiteral("'%1': %2").arg(dir, QLatin1String(IncompleteMessage)));
    case DatabaseState::Missing:
        break;
    }
    throw EDatabaseError(QStringLiteral("'%1' is not an initialised ORVEX database").arg(dir));
}

// The files of a database hold the role's hash and the plant's data: only
// their owner reads them. SQLite gives the journal files the mode of their
// database file. The umask still applies (a stricter one wins).
void createPrivateFile(const QString &path)
{
    // O_EXCL makes the call fail if the file already exists, so an existing file is never taken
    // over; 0600 is reduced further by the umask.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw EDatabaseError(QStringLiteral("cannot create '%1'").arg(path));
    ::close(fd);
}

// Makes the folder (mode 0700 less the umask) when it is missing; tells
// whether it was made.
bool makeFolder(const QString &dir)
{
    if (QFileInfo(dir).isDir())
        return false;
    const QString parent = QFileInfo(dir).absolutePath();
    // mkpath makes the missing parents, but the folder itself is made with mode 0700 through
    // mkdir.
    if (!QDir().mkpath(parent) || ::mkdir(QFile::encodeName(dir).constData(), 0700) != 0)
        throw EDatabaseError(QStringLiteral("cannot create the folder '%1'").arg(dir));
    return true;
}

// The settings that tell a database is complete, or not yet.
const char *const IncompleteSetting = "incomplete";

} // namespace

const QStringList &schemaNames()
{
    // The list is built once; its order is also the order in which files are made and journal
    // modes are set.
    static const QStringList names = {
        QStringLiteral("orvex"),     QStringLiteral("orvex_fis"), QStringLiteral("orvex_pcp"),
        QStringLiteral("orvex_pec"), QStringLiteral("orvex_ven"), QStringLiteral("orvex_mat"),
        QStringLiteral("orvex_fin"),
    };
    return names;
}

QString mainFilePath(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("main.db"));
}

QString schemaFilePath(const QString &dir, const QString &schema)
{
    // The schema name is lowercased, so "orvex_fis" maps to "orvex_fis.db".
    return QDir(dir).filePath(schema.toLower() + QStringLiteral(".db"));
}

void createDatabase(const QString &dir, const QString &rolePassword, bool complete)
{
    // The password is checked before anything on disk is touched.
    if (const QString problem = RolePassword::problem(rolePassword); !problem.isEmpty())
        throw EDatabaseError(problem);
    if (dir.isEmpty())
        throw EDatabaseError(QStringLiteral("the folder name must not be empty"));
    QStringList files = {mainFilePath(dir)};
    for (const QString &schema : schemaNames())
        files << schemaFilePath(dir, schema);
    // Every file is checked before any is made, so a clash leaves the folder unchanged.
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            throw EDatabaseError(QStringLiteral("'%1' already exists; a database is never overwritten").arg(file));
    }
    // On failure, the folder is removed only when this call made it.
    const bool dirWasMade = makeFolder(dir);
    QStringList made;
    try {
        for (const QString &file : files) {
            createPrivateFile(file);
            // made lists only the files this call created, so cleanup never deletes a file that
            // existed before.
            made << file;
        }
        RawDatabase db(dir, true);
        // Journal modes are set before BEGIN because SQLite cannot switch into WAL inside a
        // transaction.
        db.exec(QStringLiteral("PRAGMA main.journal_mode=WAL"));
        for (const QString &schema : schemaNames())
            db.exec(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(schema));
        db.exec(QStringLiteral("BEGIN"));
        db.exec(QString::fromUtf8(MainDdl));
        db.exec(QString::fromUtf8(ObjectsDdl));
        for (const DefaultMessage &m : DefaultMessages) {
            db.exec(QStringLiteral("INSERT INTO orvex.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM) VALUES (?, ?, ?)"),
                    {m.order, QString::fromUtf8(m.pattern),
                     m.message ? QVariant(QString::fromUtf8(m.message)) : QVariant()});
        }
        writeRolePassword(db, rolePassword);
        writeSetting(db, QStringLiteral("clock_offset"), QStringLiteral("0"));
        writeSetting(db, QStringLiteral("created"),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The marker goes last: a folder whose creation failed half-way is
        // never taken for a database. A database the caller still fills is
        // marked incomplete in the same transaction.
        if (!complete)
            writeSetting(db, QString::fromLatin1(IncompleteSetting), QStringLiteral("1"));
        writeSetting(db, QStringLiteral("format"), QString::fromLatin1(FormatMarker));
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // WAL mode may already have made -wal and -shm files, so those are removed along with each
        // file.
        for (const QString &file : made) {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-wal"));
            QFile::remove(file + QStringLiteral("-shm"));
        }
        if (dirWasMade)
            QDir().rmdir(dir);
        // The original exception is rethrown after cleanup.
        throw;
    }
}

void markComplete(const QString &dir)
{
    // Only Missing is refused, so a database created with complete false can still be marked.
    if (databaseState(dir) == DatabaseState::Missing)
        throw EDatabaseError(QStringLiteral("'%1' is not an initialised ORVEX database").arg(dir));
    RawDatabase db(dir);
    // databaseState reports Complete once this row is gone and the format marker matches.
    db.exec(QStringLiteral("DELETE FROM main.orvex_settings WHERE NAME = ?"), {QString::fromLatin1(IncompleteSetting)});
}

DatabaseState databaseState(const QString &dir)
{
    // Any file of a database in the folder: a database, whole or not.
    bool anyFile = QFileInfo::exists(mainFilePath(dir));
    // For example, main.db plus six of the seven schema files gives Incomplete.
    bool allFiles = anyFile;
    for (const QString &schema : schemaNames()) {
        const bool exists = QFileInfo::exists(schemaFilePath(dir, schema));
        anyFile = anyFile || exists;
        allFiles = allFiles && exists;
    }
    if (!anyFile)
        return DatabaseState::Missing;
    if (!allFiles)
        return DatabaseState::Incomplete;
    // Read-write without create: a WAL database cannot be read by a
    // read-only connection that may not make its shared-memory file.
    try {
        SqliteDatabase db(QString::fromUtf8(sqliteUri(mainFilePath(dir), false)),
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
        // A writer holding a lock makes this wait up to 5000 ms instead of failing at once.
        sqlite3_busy_timeout(db.handle(), 5000);
        const bool marked = db.scalar(QStringLiteral("SELECT VALUE FROM orvex_settings WHERE NAME = 'format'"))
                                .toString()
                            == QLatin1String(FormatMarker);
        const bool unfinished = db.scalar(QStringLiteral("SELECT count(*) FROM orvex_settings WHERE NAME = ?"),
                                          {QString::fromLatin1(IncompleteSetting)})
                                    .toInt()
                                > 0;
        return marked && !unfinished ? DatabaseState::Complete : DatabaseState::Incomplete;
    } catch (const EDatabaseError &) {
        // Any open or read error counts as Incomplete rather than Missing, because files are
        // present.
        return DatabaseState::Incomplete;
    }
}

bool isDatabase(const QString &dir)
{
    return databaseState(dir) == DatabaseState::Complete;
}

void setClockOffset(const QString &dir, qint64 seconds)
{
    // The range is checked before the database is opened.
    if (seconds < -MaxClockOffset || seconds > MaxClockOffset)
        throw EDatabaseError(QStringLiteral("the clock offset must be within %1 seconds either way").arg(MaxClockOffset));
    requireDatabase(dir);
    RawDatabase db(dir);
    writeSetting(db, QStringLiteral("clock_offset"), QString::number(seconds));
}

qint64 clockOffset(const QString &dir)
{
    requireDatabase(dir);
    RawDatabase db(dir);
    // The value is stored as text; a missing row gives an invalid QVariant, which converts to 0.
    return db.scalar(QStringLiteral("SELECT VALUE FROM main.orvex_settings WHERE NAME = 'clock_offset'"))
        .toLongLong();
}

void setRolePassword(const QString &dir, const QString &rolePassword)
{
    if (const QString problem = RolePassword::problem(rolePassword); !problem.isEmpty())
        throw EDatabaseError(problem);
    requireDatabase(dir);
    RawDatabase db(dir);
    // The transaction writes the new hash and deletes the old rows together.
    db.exec(QStringLiteral("BEGIN"));
    writeRolePassword(db, rolePassword);
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace orvex::server
