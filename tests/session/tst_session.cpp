// The data module, the session parameters the host leaves, the module's own
// log-in and the small database helpers, against the embedded server.
#include "session/OrvexFixture.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/TStrings.h"
#include "platform/db/TDatabase.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TcxLocalizer.h"
#include "platform/ui/TcxResources.h"
#include "session/ConnectionSettings.h"
#include "session/DatabaseHelpers.h"
#include "session/OracleText.h"
#include "session/SessionParameters.h"
#include "session/TDataModule_Library.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

// Each test gets a fresh TDataModule_Library from init, and cleanup destroys it, deletes the
// orvex_session rows and sets company 1 again through the host connection, so rows or a company
// left by one test do not reach the next; the database and the host connection stay for the whole
// run.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sessionParameters_data();
    void sessionParameters();

    void ownLogInSetsSessionUp_data();
    void ownLogInSetsSessionUp();
    void ownLogInRoleRefused_data();
    void ownLogInRoleRefused();
    void rolePasswordAnyQuotableText();
    void setRoleStatement_data();
    void setRoleStatement();
    void settingsFileWithPasswords_data();
    void settingsFileWithPasswords();

    void translationFile_data();
    void translationFile();
    void translationFileUnreadable_data();
    void translationFileUnreadable();

    void nomeEmpresa_data();
    void nomeEmpresa();
    void nomeEmpresaWithoutCompanyNeedsNoDatabase();
    void logotipoEmpresa_data();
    void logotipoEmpresa();
    void logotipoEmpresaBrokenConnection();
    void buscaValorCampo_data();
    void buscaValorCampo();
    void keyText_data();
    void keyText();
    void empresaAtualAndSetEmpresa();
    void usuarioBancoAndServerClock();
    void limpaClausulaIn();

private:
    // Connection settings for the fixture's database with the QORVEX driver, the ORVEX user and
    // the fixture's role password; tests that need a failing log-in copy them and change one
    // field.
    ConnectionSettings Settings() const;
    // A data module attached to the host's connection.
    void Adopt() { m_dm->Database1->SetHandle(m_host.driver()); }
    // Names still in orvex.orvex_session, read through the host connection in name order, so a
    // test can see which rows a reader took away.
    QStringList SessionNames();

    // Members are destroyed in reverse order: the data module first, then the host handle, and
    // last the temporary folder that holds the database files.
    OrvexFixture m_fixture;
    QSqlDatabase m_host;
    // Replaced by tests that need other settings; init makes a new one before each test.
    std::unique_ptr<TDataModule_Library> m_dm;
};

ConnectionSettings TestSession::Settings() const
{
    ConnectionSettings s;
    s.serverName = m_fixture.Dir();
    s.userName = QStringLiteral("ORVEX");
    s.rolePassword = OrvexFixture::RolePassword();
    s.qtDriver = QStringLiteral("QORVEX");
    return s;
}

// A settings file that holds a password is used only while no other user
// may read it; one readable by others is refused whole, with a warning.
void TestSession::settingsFileWithPasswords_data()
{
    QTest::addColumn<int>("permissions");
    QTest::addColumn<bool>("used");
    // Only the owner-only mode (0600) expects the file's values; a group or world read bit makes
    // Load return all three fields empty.
    QTest::newRow("owner only (0600)") << int(QFile::ReadOwner | QFile::WriteOwner) << true;
    QTest::newRow("group readable (0640)") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup) << false;
    QTest::newRow("world readable (0644)")
        << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) << false;
}

// The file sets user, password and role password, so the check covers every secret it can hold,
// not only the password.
void TestSession::settingsFileWithPasswords()
{
    QFETCH(int, permissions);
    QFETCH(bool, used);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("rastreabilidade.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[connection]\nuser_name=GERENTE\npassword=Senha-1\nrole_password=Papel-2\n");
    file.close();
    // Permissions are set after the write and close, so the mode Load sees is exactly the row's.
    QVERIFY(file.setPermissions(QFile::Permissions(permissions)));
    // Unset so that variables from the run's environment play no part in what Load returns.
    for (const char *variable : {"ORVEX_USER_NAME", "ORVEX_PASSWORD", "ORVEX_ROLE_PASSWORD"})
        qunsetenv(variable);
    // QTest fails the test if an ignored message never arrives, so a refused file must also emit
    // this warning.
    if (!used)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("pode ser lido por outros")));
    const ConnectionSettings s = ConnectionSettings::Load(path);
    QCOMPARE(s.userName, used ? QStringLiteral("GERENTE") : QString());
    QCOMPARE(s.password, used ? QStringLiteral("Senha-1") : QString());
    QCOMPARE(s.rolePassword, used ? QStringLiteral("Papel-2") : QString());
}

QStringList TestSession::SessionNames()
{
    QStringList names;
    QSqlQuery q(m_host);
    q.exec(QStringLiteral("select name from orvex.orvex_session order by name"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Three companies feed the later tests: 1 has a 4×3 bitmap logo and a lower-case name with
// accents, 2 has a null logo, and 3 has a null nome_fantasia and bytes that are no image.
void TestSession::initTestCase()
{
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QORVEX")));
    // keyText depends on these settings for "2,5" and "15/03/2024", so the process-wide default is
    // set before any test runs.
    DefaultFormatSettings() = FormatSettings(); // the suite's own: dd/mm/yyyy, decimal comma
    QVERIFY(m_fixture.Create());
    m_host = m_fixture.OpenSession(QStringLiteral("host"));
    QVERIFY(m_host.isOpen());
    const QString insert = QStringLiteral(
        "insert into orvex_fis.empresa (codigo_empresa, razao_social, nome_fantasia, logotipo) "
        "values (:c, :r, :f, :l)");
    QVERIFY(OrvexFixture::Exec(m_host, insert,
                               {1, QStringLiteral("frigorífico são joão ltda"), QStringLiteral("São João"),
                                OrvexFixture::BmpBytes(4, 3)}));
    QVERIFY(OrvexFixture::Exec(m_host, insert,
                               {2, QStringLiteral("Segunda Empresa S.A."), QStringLiteral("Segunda"),
                                QVariant(QMetaType::fromType<QByteArray>())}));
    QVERIFY(OrvexFixture::Exec(m_host, insert,
                               {3, QStringLiteral("Terceira"), QVariant(QMetaType::fromType<QString>()),
                                QByteArray("not a picture")}));
}

void TestSession::init()
{
    // Not connected yet: the module logs in on its first query unless a test adopts another
    // handle.
    m_dm = std::make_unique<TDataModule_Library>(nullptr, Settings());
}

void TestSession::cleanup()
{
    // The module goes first so that its connection is released before the host runs the clean-up
    // statements.
    m_dm.reset();
    OrvexFixture::Exec(m_host, QStringLiteral("delete orvex.orvex_session"));
    // Puts the host session back on company 1 after tests that chose another.
    OrvexFixture::Exec(m_host, QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;"));
    // translationFileUnreadable sets a handler that holds a reference to a local list; clearing it
    // here keeps it from running after that list is gone.
    Application()->OnException = nullptr;
}

void TestSession::cleanupTestCase()
{
    // Every handle is dropped before removeDatabase, which otherwise warns that the connection is
    // still in use.
    m_host.close();
    m_host = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
}

// Rows are "name|n_value|value" ("<null>" for a null value).
void TestSession::sessionParameters_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");

    // Stored in name order but read in n_value order: DEFAULT COMPANY (1) comes before LANGUAGE
    // (2).
    QTest::newRow("in n_value order")
        << QStringList{"*BDE*LANGUAGE|2|3", "*BDE*DEFAULT COMPANY|1|5"}
        << "DEFAULT COMPANY=5\r\nLANGUAGE=3\r\n" << QStringList{};
    // Every "*BDE*" in a taken name is removed, so "*BDE*X*BDE*Y" becomes "XY".
    QTest::newRow("prefix twice")
        << QStringList{"*BDE*X*BDE*Y|1|v"} << "XY=v\r\n" << QStringList{};
    // The prefix must lead the name and match case: "*bde*LANGUAGE", "OTHER" and "X*BDE*Y" stay in
    // the table and are not in the text.
    QTest::newRow("lower-case prefix and others left alone")
        << QStringList{"*bde*LANGUAGE|1|2", "*BDE*LANGUAGE|2|3", "OTHER|0|x", "X*BDE*Y|3|z"}
        << "LANGUAGE=3\r\n" << QStringList{"*bde*LANGUAGE", "OTHER", "X*BDE*Y"};
    // Both lines appear, ordered by n_value 4 then 7, so "LANGUAGE=2" comes first.
    QTest::newRow("duplicates both kept")
        << QStringList{"*BDE*LANGUAGE|7|3", "*BDE*LANGUAGE|4|2"}
        << "LANGUAGE=2\r\nLANGUAGE=3\r\n" << QStringList{};
    // A null value gives a line that ends right after the equals sign.
    QTest::newRow("null value")
        << QStringList{"*BDE*USER NAME|1|<null>"} << "USER NAME=\r\n" << QStringList{};
    QTest::newRow("no rows") << QStringList{} << "" << QStringList{};
    // A control character would add a line (another parameter) or change
    // one: such a row is left out, and consumed like the others.
    QTest::newRow("line break in a value")
        << QStringList{"*BDE*USER NAME|1|demo\nDEFAULT COMPANY=9", "*BDE*LANGUAGE|2|3"}
        << "LANGUAGE=3\r\n" << QStringList{};
    QTest::newRow("carriage return in a name")
        << QStringList{"*BDE*DEFAULT COMPANY=9\rX|1|1", "*BDE*LANGUAGE|2|3"} << "LANGUAGE=3\r\n" << QStringList{};
    // A tab and U+0085 also drop their rows, while accented letters pass, so only C is written.
    QTest::newRow("tab and next-line character")
        << QStringList{"*BDE*A|1|x\ty", "*BDE*B|2|x\u0085y", "*BDE*C|3|até já"} << "C=até já\r\n" << QStringList{};
}

// Rows go in through the host, the module adopts that connection, and the test checks both the
// text and the names left, which shows every taken row was deleted.
void TestSession::sessionParameters()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        // "<null>" in the data stands for a null string value.
        const QVariant value = f[2] == "<null>" ? QVariant(QMetaType::fromType<QString>()) : QVariant(f[2]);
        QVERIFY(OrvexFixture::AddSessionRow(m_host, f[0], f[1].toDouble(), value));
    }
    Adopt();
    QCOMPARE(LeParametrosSessao(), text);
    QCOMPARE(SessionNames(), left);

    // The text is a parameter list: the first of two lines of a name wins,
    // the one with the smaller n_value.
    TStrings list;
    list.SetText(text);
    // Only this row has two lines with one name; for it, Values must return the line with the
    // smaller n_value.
    if (QByteArray(QTest::currentDataTag()) == "duplicates both kept")
        QCOMPARE(list.Values("LANGUAGE"), QString("2"));
}

void TestSession::ownLogInSetsSessionUp_data()
{
    // Absent, empty and non-numeric values all fall back to company 1.
    QTest::addColumn<QString>("defaultCompany"); // "<absent>": no line at all
    QTest::addColumn<int>("company");
    QTest::newRow("design-time 1") << "1" << 1;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("absent") << "<absent>" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("not a number") << "abc" << 1;
}

void TestSession::ownLogInSetsSessionUp()
{
    QFETCH(QString, defaultCompany);
    QFETCH(int, company);
    // Params are changed before any query, because the first query is the one that logs in with
    // them.
    TStrings &params = m_dm->Database1->Params();
    if (defaultCompany == "<absent>")
        params.Delete(params.IndexOfName("DEFAULT COMPANY"));
    else
        params.SetValues("DEFAULT COMPANY", defaultCompany);

    // The first query logs in by itself: role, NLS date format, company.
    QCOMPARE(EmpresaAtual(), QVariant(company));
    QVERIFY(m_dm->Database1->Connected());
    // The module made its own connection rather than adopting the host's.
    QVERIFY(!m_dm->Database1->IsAdopted());
    // to_date with no format parses "15/03/2024", which only works if the log-in set the
    // dd/mm/yyyy date format.
    QCOMPARE(BuscaValorCampo("dual", "to_char(to_date('15/03/2024'), 'YYYY-MM-DD')", "'1'", "", 1),
             QVariant("2024-03-15"));
}

void TestSession::ownLogInRoleRefused_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    // A wrong password fails at the server with ORA-01979; a quote that tries to close the
    // identifier and an empty password fail with a "não é válida" message instead.
    QTest::newRow("wrong") << "WRONG1PASSWORD" << "ORA-01979";
    QTest::newRow("quote cannot close the identifier") << "X\" IDENTIFIED BY \"Y" << "não é válida";
    QTest::newRow("empty") << "" << "não é válida";
}

void TestSession::ownLogInRoleRefused()
{
    QFETCH(QString, password);
    QFETCH(QString, error);
    ConnectionSettings s = Settings();
    s.rolePassword = password;
    m_dm = std::make_unique<TDataModule_Library>(nullptr, s);
    try {
        m_dm->Database1->Open();
        QFAIL("the log-in should have failed");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        // The error text must never repeat the password that was tried.
        if (!password.isEmpty())
            QVERIFY(!e.Message().contains(password));
    }
    // The connection stays up without the rest of the set-up.
    QVERIFY(m_dm->Database1->Connected());
}

// Accents, an apostrophe, a hash, a semicolon and blanks all go through; the role password is
// restored before the compare, so a failing compare cannot leave the database with this password
// for later tests.
void TestSession::rolePasswordAnyQuotableText()
{
    const QString password = QStringLiteral("9 Dólar's #pw; drop");
    orvex::server::setRolePassword(m_fixture.Dir(), password);
    ConnectionSettings s = Settings();
    s.rolePassword = password;
    m_dm = std::make_unique<TDataModule_Library>(nullptr, s);
    const QVariant company = EmpresaAtual();
    orvex::server::setRolePassword(m_fixture.Dir(), OrvexFixture::RolePassword());
    QCOMPARE(company, QVariant(1));
}

void TestSession::setRoleStatement_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("statement"); // empty: refused
    // The password is kept as it is, case and blanks included, inside double quotes.
    QTest::newRow("letters and digits") << "ABC123" << "SET ROLE ORVEX_USER IDENTIFIED BY \"ABC123\"";
    QTest::newRow("keeps case, blanks") << "a B" << "SET ROLE ORVEX_USER IDENTIFIED BY \"a B\"";
    QTest::newRow("double quote") << "a\"b" << "";
    QTest::newRow("line break") << "a\nb" << "";
    QTest::newRow("too long") << QString(129, QLatin1Char('A')) << "";
}

void TestSession::setRoleStatement()
{
    QFETCH(QString, password);
    QFETCH(QString, statement);
    // An empty expected statement means the password must be refused with an exception.
    if (statement.isEmpty())
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SetRoleStatement("ORVEX_USER", password));
    else
        QCOMPARE(SetRoleStatement("ORVEX_USER", password), statement);
}

void TestSession::translationFile_data()
{
    QTest::addColumn<QString>("content"); // "<none>": no file
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("today");
    // With no file the index is -1, the localizer stays inactive and the built-in text is used.
    QTest::newRow("no file") << "<none>" << -1 << TcxResources::BuiltIn().value("DateToday");
    // Index 1 picks the second section, Español, so DateToday becomes "Hoy".
    QTest::newRow("second language")
        << "[Português]\nDateToday=Hoje\n[Español]\nDateToday=Hoy\n[English]\nDateToday=Today!\n"
        << 1 << "Hoy";
    // With a single section the index is 0 and its Português text is used.
    QTest::newRow("single language clamped") << "[Português]\nDateToday=Hoje\n" << 0 << "Hoje";
}

void TestSession::translationFile()
{
    QFETCH(QString, content);
    QFETCH(int, index);
    QFETCH(QString, today);
    QTemporaryDir dir;
    const QString file = dir.filePath(TDataModule_Library::TranslationFileName);
    if (content != "<none>") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    m_dm->ApplyTranslationFile(file);
    QCOMPARE(m_dm->cxLocalizer->LanguageIndex(), index);
    // Active holds exactly when a language index was chosen.
    QCOMPARE(m_dm->cxLocalizer->Active(), index >= 0);
    QCOMPARE(TcxResources::Text("DateToday"), today);
}

// A translation file that is no regular file, or too large, is not read (a
// link to /dev/zero would be read without end, a named pipe would wait for a
// writer): one error naming the file and why, and the built-in texts stay.
void TestSession::translationFileUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "é um diretório";
    QTest::newRow("link to /dev/zero") << "zero" << "não é um arquivo comum";
    QTest::newRow("named pipe") << "fifo" << "não é um arquivo comum";
    QTest::newRow("too large") << "large" << "maior que 4096 KiB";
}

void TestSession::translationFileUnreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QStringList errors;
    // Reported errors are collected here instead of being shown, so the test can compare them.
    Application()->OnException = [&](QObject *, const std::exception &e) {
        errors << QString::fromUtf8(e.what());
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(TDataModule_Library::TranslationFileName);
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(file));
    } else if (kind == "zero") {
        // A symbolic link: the target, not the link, decides that this is no regular file.
        QVERIFY(QFile::link("/dev/zero", file));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray line = "[Português]\nDateToday=Hoje\n";
        QVERIFY(f.write(line) > 0);
        // The header is valid and the size is one byte over MaxFileSize, so only the size can
        // cause the refusal.
        QVERIFY(f.resize(TcxLocalizer::MaxFileSize + 1));
    }
    m_dm->ApplyTranslationFile(file);
    // Exactly one error, naming the file and giving the reason from the row.
    QCOMPARE(errors, QStringList{QString("Não foi possível ler o arquivo de tradução \"%1\": %2").arg(file, reason)});
    QVERIFY(!m_dm->cxLocalizer->Active());
    QCOMPARE(TcxResources::Text("DateToday"), TcxResources::BuiltIn().value("DateToday"));
}

void TestSession::nomeEmpresa_data()
{
    QTest::addColumn<double>("code");
    QTest::addColumn<QString>("name");
    // Upper-casing changes only a to z: "frigorífico são joão ltda" becomes "FRIGORíFICO SãO JOãO
    // LTDA".
    QTest::newRow("a to z only") << 1.0 << "FRIGORíFICO SãO JOãO LTDA";
    QTest::newRow("already upper") << 2.0 << "SEGUNDA EMPRESA S.A.";
    // An unknown code gives an empty name, not an error.
    QTest::newRow("no such company") << 99.0 << "";
}

void TestSession::nomeEmpresa()
{
    QFETCH(double, code);
    QFETCH(QString, name);
    Adopt();
    QCOMPARE(NomeEmpresa(code), name);
}

// Zero and negative codes both give "<Todas>"; the server path does not exist, so any log-in
// attempt would fail, and Connected staying false shows none was made.
void TestSession::nomeEmpresaWithoutCompanyNeedsNoDatabase()
{
    // Unconnected, and a log-in would fail: the answer needs no statement.
    ConnectionSettings s = Settings();
    s.serverName = QStringLiteral("/nonexistent/orvex");
    m_dm = std::make_unique<TDataModule_Library>(nullptr, s);
    QCOMPARE(NomeEmpresa(0), QString("<Todas>"));
    QCOMPARE(NomeEmpresa(-3), QString("<Todas>"));
    QVERIFY(!m_dm->Database1->Connected());
}

void TestSession::logotipoEmpresa_data()
{
    QTest::addColumn<int>("company"); // 0: none current
    QTest::addColumn<QSize>("size");  // invalid: no picture
    QTest::newRow("bitmap") << 1 << QSize(4, 3);
    QTest::newRow("null logo") << 2 << QSize();
    QTest::newRow("not a bitmap") << 3 << QSize();
    QTest::newRow("no such company") << 99 << QSize();
    // A session opened with company 0 has no current company, so there is no logo to look up.
    QTest::newRow("no company current") << 0 << QSize();
}

void TestSession::logotipoEmpresa()
{
    QFETCH(int, company);
    QFETCH(QSize, size);
    // A separate session with the row's company lends its driver; the handle is cleared and the
    // connection removed before the compares, so a failed compare leaves nothing open.
    QSqlDatabase session = m_fixture.OpenSession(QStringLiteral("logo"), company);
    m_dm->Database1->SetHandle(session.driver());
    const std::optional<QImage> logo = LogotipoEmpresa();
    m_dm->Database1->SetHandle(nullptr);
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("logo"));
    QCOMPARE(logo.has_value(), size.isValid());
    if (logo)
        QCOMPARE(logo->size(), size);
}

void TestSession::logotipoEmpresaBrokenConnection()
{
    ConnectionSettings s = Settings();
    s.serverName = QStringLiteral("/nonexistent/orvex");
    m_dm = std::make_unique<TDataModule_Library>(nullptr, s);
    // No message either: the modal-window watch would fail the test.
    QVERIFY(!LogotipoEmpresa().has_value());
}

void TestSession::buscaValorCampo_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("value");
    const QString empresa = QStringLiteral("ORVEX_FIS.EMPRESA");
    const QVariant null;
    // A text "2" and a number 2.0 must find the same row.
    QTest::newRow("text key") << empresa << "RAZAO_SOCIAL" << "CODIGO_EMPRESA" << "" << QVariant("2")
                              << QVariant("Segunda Empresa S.A.");
    QTest::newRow("number key") << empresa << "RAZAO_SOCIAL" << "CODIGO_EMPRESA" << "" << QVariant(2.0)
                                << QVariant("Segunda Empresa S.A.");
    QTest::newRow("table alias") << "ORVEX_FIS.EMPRESA E" << "E.NOME_FANTASIA" << "E.CODIGO_EMPRESA" << ""
                                 << QVariant(1) << QVariant("São João");
    // The condition narrows the key match: "< 2" keeps company 1 and "> 1" rules it out.
    QTest::newRow("condition keeps") << empresa << "NOME_FANTASIA" << "CODIGO_EMPRESA"
                                     << "CODIGO_EMPRESA < 2" << QVariant(1) << QVariant("São João");
    QTest::newRow("condition excludes") << empresa << "NOME_FANTASIA" << "CODIGO_EMPRESA"
                                        << "CODIGO_EMPRESA > 1" << QVariant(1) << null;
    QTest::newRow("no row") << empresa << "RAZAO_SOCIAL" << "CODIGO_EMPRESA" << "" << QVariant(99) << null;
    QTest::newRow("null column") << empresa << "NOME_FANTASIA" << "CODIGO_EMPRESA" << "" << QVariant(3)
                                 << null;
    // The quoted text is compared as a value and matches no name, so the result is null.
    QTest::newRow("key text stays a value") << empresa << "RAZAO_SOCIAL" << "RAZAO_SOCIAL" << ""
                                            << QVariant("x' or '1'='1") << null;
}

void TestSession::buscaValorCampo()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, keyColumn);
    QFETCH(QString, condition);
    QFETCH(QVariant, key);
    QFETCH(QVariant, value);
    Adopt();
    const QVariant found = BuscaValorCampo(table, column, keyColumn, condition, key);
    // Null-ness is checked first because a null and an empty string both turn into empty text.
    QCOMPARE(found.isNull(), value.isNull());
    if (!value.isNull())
        QCOMPARE(found.toString(), value.toString());
}

void TestSession::keyText_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("text");
    // Under the suite's formats a whole double loses its fraction, 2.5 uses a decimal comma, dates
    // read dd/mm/yyyy and a null gives empty text.
    QTest::newRow("whole double") << QVariant(1001.0) << "1001";
    QTest::newRow("fraction") << QVariant(2.5) << "2,5";
    QTest::newRow("integer") << QVariant(42) << "42";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 15)) << "15/03/2024";
    QTest::newRow("text") << QVariant("10007") << "10007";
    QTest::newRow("null") << QVariant() << "";
}

void TestSession::keyText()
{
    QFETCH(QVariant, key);
    QFETCH(QString, text);
    QCOMPARE(KeyText(key), text);
}

void TestSession::empresaAtualAndSetEmpresa()
{
    // Opened with company 0, so the first EmpresaAtual reads 0 before SetEmpresa(3).
    QSqlDatabase none = m_fixture.OpenSession(QStringLiteral("nocompany"), 0);
    m_dm->Database1->SetHandle(none.driver());
    const QVariant before = EmpresaAtual();
    m_dm->SetEmpresa(3);
    const QVariant after = EmpresaAtual();
    m_dm->Database1->SetHandle(nullptr);
    none = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("nocompany"));

    QCOMPARE(before, QVariant(0));
    QCOMPARE(after, QVariant(3));
    // The type is checked on its own, beyond the value.
    QCOMPARE(after.metaType(), QMetaType::fromType<int>());
}

void TestSession::usuarioBancoAndServerClock()
{
    // The lower-case user name "demo" comes back as "DEMO".
    QSqlDatabase demo = m_fixture.OpenSession(QStringLiteral("demo"), 1, QStringLiteral("demo"));
    m_dm->Database1->SetHandle(demo.driver());
    // The offset is written to the database folder while the session is open and reset before any
    // compare, so later tests read the real clock.
    orvex::server::setClockOffset(m_fixture.Dir(), -7200);
    const QString user = UsuarioBanco();
    const QDateTime server = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    orvex::server::setClockOffset(m_fixture.Dir(), 0);
    m_dm->Database1->SetHandle(nullptr);
    demo = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("demo"));

    QCOMPARE(user, QString("DEMO"));
    // The server runs 7200 s behind: server 10:00:00 and local 12:00:02 give 7202 − 7200 = 2,
    // inside the 5 s allowed.
    QVERIFY2(qAbs(server.secsTo(local) - 7200) <= 5, qPrintable(server.toString()));
}

void TestSession::limpaClausulaIn()
{
    const QString insert = QStringLiteral("insert into orvex.clausula_in (chave, valor) values (:c, :v)");
    QVERIFY(OrvexFixture::Exec(m_host, insert, {1, "a"}));
    QVERIFY(OrvexFixture::Exec(m_host, insert, {1, "b"}));
    QVERIFY(OrvexFixture::Exec(m_host, insert, {2, "c"}));
    Adopt();
    // All rows with key 1 go, and the row with key 2 stays.
    LimpaClausulaIn(1);
    const QString count = QStringLiteral("select count(*) from orvex.clausula_in where chave = :c");
    QCOMPARE(OrvexFixture::Scalar(m_host, count, {1}).toInt(), 0);
    QCOMPARE(OrvexFixture::Scalar(m_host, count, {2}).toInt(), 1);
    // cleanup does not touch this table, so the test empties it itself.
    OrvexFixture::Exec(m_host, QStringLiteral("delete orvex.clausula_in"));
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
