#include "server/Storage.h"

#include "platform/core/Exception.h"
#include "server/RawDatabase.h"
#include "server/RolePassword.h"
#include "server/SqliteUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace orvex::server {

namespace {

// dual and the settings of the server, in main.db.
const char *const MainDdl = R"(
CREATE TABLE dual (DUMMY VARCHAR2(1));
INSERT INTO dual VALUES ('X');
CREATE TABLE orvex_settings (NAME VARCHAR2(64) PRIMARY KEY, VALUE VARCHAR2(4000));
)";

// The server's own objects in the suite's schemas.
const char *const ObjectsDdl = R"(
CREATE TABLE orvex.ORVEX_SESSION (
  NAME VARCHAR2(100),
  N_VALUE NUMBER,
  C_VALUE VARCHAR2(4000));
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
    int order;
    const char *pattern;
    const char *message; // nullptr: the error's own text after its code
};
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
    db.exec(QStringLiteral("INSERT OR REPLACE INTO main.orvex_settings (NAME, VALUE) VALUES (?, ?)"),
            {name, value});
}

void writeRolePassword(RawDatabase &db, const QString &password)
{
    const RolePassword hash = RolePassword::make(password);
    writeSetting(db, QStringLiteral("role_salt"), hash.saltHex());
    writeSetting(db, QStringLiteral("role_hash"), hash.hashHex());
    writeSetting(db, QStringLiteral("role_iterations"), QString::number(hash.iterations()));
}

void requireDatabase(const QString &dir)
{
    if (!isDatabase(dir))
        throw EDatabaseError(QStringLiteral("'%1' is not an initialised ORVEX database").arg(dir));
}

} // namespace

const QStringList &schemaNames()
{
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
    return QDir(dir).filePath(schema.toLower() + QStringLiteral(".db"));
}

void createDatabase(const QString &dir, const QString &rolePassword)
{
    if (rolePassword.isEmpty())
        throw EDatabaseError(QStringLiteral("the role password must not be empty"));
    if (!QDir().mkpath(dir))
        throw EDatabaseError(QStringLiteral("cannot create the folder '%1'").arg(dir));
    QStringList files = {mainFilePath(dir)};
    for (const QString &schema : schemaNames())
        files << schemaFilePath(dir, schema);
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            throw EDatabaseError(QStringLiteral("'%1' already exists; a database is never overwritten").arg(file));
    }
    try {
        RawDatabase db(dir, true);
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
        // never taken for a database.
        writeSetting(db, QStringLiteral("format"), QString::fromLatin1(FormatMarker));
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        for (const QString &file : files) {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-wal"));
            QFile::remove(file + QStringLiteral("-shm"));
        }
        throw;
    }
}

bool isDatabase(const QString &dir)
{
    if (!QFileInfo::exists(mainFilePath(dir)))
        return false;
    for (const QString &schema : schemaNames()) {
        if (!QFileInfo::exists(schemaFilePath(dir, schema)))
            return false;
    }
    // Read-write without create: a WAL database cannot be read by a
    // read-only connection that may not make its shared-memory file.
    try {
        SqliteDatabase db(QString::fromUtf8(sqliteUri(mainFilePath(dir), false)),
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
        sqlite3_busy_timeout(db.handle(), 5000);
        return db.scalar(QStringLiteral("SELECT VALUE FROM orvex_settings WHERE NAME = 'format'")).toString()
               == QLatin1String(FormatMarker);
    } catch (const EDatabaseError &) {
        return false;
    }
}

void setClockOffset(const QString &dir, qint64 seconds)
{
    requireDatabase(dir);
    RawDatabase db(dir);
    writeSetting(db, QStringLiteral("clock_offset"), QString::number(seconds));
}

qint64 clockOffset(const QString &dir)
{
    requireDatabase(dir);
    RawDatabase db(dir);
    return db.scalar(QStringLiteral("SELECT VALUE FROM main.orvex_settings WHERE NAME = 'clock_offset'"))
        .toLongLong();
}

void setRolePassword(const QString &dir, const QString &rolePassword)
{
    if (rolePassword.isEmpty())
        throw EDatabaseError(QStringLiteral("the role password must not be empty"));
    requireDatabase(dir);
    RawDatabase db(dir);
    db.exec(QStringLiteral("BEGIN"));
    writeRolePassword(db, rolePassword);
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace orvex::server
