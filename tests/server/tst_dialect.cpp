/*
 * Runs SQL through the QORVEX driver on a fresh database and compares each answer, as text from
 * ServerFixture::rows, with the Oracle result written in the test data. initTestCase creates and
 * fills the tables once, and the later slots read that shared data. The slots run in the order
 * they are declared, so resultsStream and dmlWithoutFromAndUpdate, which add tables or rows, come
 * after the read-only checks. Errors are compared by native ORA- code and message, and result
 * types and column names are read from the record before any row is fetched.
 */
#include "ServerFixture.h"

#include "server/RawDatabase.h"

#include <QSqlField>
#include <QTest>

// The Oracle dialect of the QORVEX driver: each statement's rows compared
// with what Oracle returns for the same data.
class TstDialect : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> f;

private slots:
    void initTestCase()
    {
        // The third argument opens the session as the database owner, so the setup below may
        // create tables and an index. login then enables the role and the day/month/year session
        // format that the date cases rely on.
        f = std::make_unique<ServerFixture>(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        QVERIFY2(f->db().isOpen(), qPrintable(f->db().lastError().text()));
        f->login();
        // Each T_NUM row serves particular cases. Row 2 stores its date from text in the session
        // format, row 3 stores empty text (read back as NULL) and no date, and row 4 has an
        // accented name, a negative value and the last second of 2023. In T_CHILD, parent 1 has
        // two children, parent 2 has one, and parents 3 and 4 have none.
        const char *const setup[] = {
            "CREATE TABLE orvex_pcp.T_NUM (ID NUMBER NOT NULL, NOME VARCHAR2(30), DT DATE, VAL NUMBER(10,2))",
            "INSERT INTO orvex_pcp.T_NUM VALUES (1, 'Ana', to_date('05/01/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), 10.5)",
            "INSERT INTO orvex_pcp.T_NUM VALUES (2, 'bruno', '06/01/2024', NULL)",
            "INSERT INTO orvex_pcp.T_NUM VALUES (3, '', NULL, 0.5)",
            "INSERT INTO orvex_pcp.T_NUM (ID, NOME, DT, VAL) VALUES (4, 'Ângela', to_date('31/12/2023 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), -2)",
            "CREATE TABLE orvex_pcp.T_CHILD (ID NUMBER, PARENT_ID NUMBER, CODIGO VARCHAR2(10))",
            "CREATE INDEX orvex_pcp.T_CHILD_PARENT ON orvex_pcp.T_CHILD (PARENT_ID)",
            "INSERT INTO orvex_pcp.T_CHILD VALUES (10, 1, '0')",
            "INSERT INTO orvex_pcp.T_CHILD VALUES (11, 1, '12')",
            "INSERT INTO orvex_pcp.T_CHILD VALUES (12, 2, 'X1')",
        };
        // Every setup statement must return empty error text, so a broken setup fails at the
        // statement that broke rather than in some later case.
        for (const char *s : setup)
            QCOMPARE(f->exec(QString::fromUtf8(s)), QString());
        // Names as a table definition gives them: through the driver (an
        // unquoted name in lower case, quoted names) and through plain SQLite,
        // the way the schema and demo tools write the suite's tables.
        QCOMPARE(f->exec("CREATE TABLE orvex_pcp.T_CASE (descricao VARCHAR2(10), \"Mixed\" NUMBER, \"low\" NUMBER)"), QString());
        QCOMPARE(f->exec("INSERT INTO orvex_pcp.T_CASE VALUES ('a', 1, 2)"), QString());
        // The raw connection opens the same folder, so the driver's session can see t_raw. Its
        // exec results are not checked.
        orvex::server::RawDatabase raw(f->dir());
        raw.exec("CREATE TABLE orvex_pcp.t_raw (codigo VARCHAR2(10), Nome VARCHAR2(10), \"Quoted\" NUMBER)");
        raw.exec("INSERT INTO orvex_pcp.t_raw VALUES ('a', 'b', 1)");
    }

    // Resetting the fixture closes the connection and removes it by name before the application
    // ends.
    void cleanupTestCase() { f.reset(); }

    void rows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The expected text joins columns with | and rows with ;, in the form that
        // ServerFixture::rows produces.
        auto row = [](const char *name, const char *sql, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
        };
        // Empty text is NULL; concatenation skips NULLs.
        row("empty literal is null", "select '' from dual", "NULL");
        row("empty text stored as null", "select count(*) from orvex_pcp.t_num where nome is null", "1");
        row("concat operator skips null", "select 'a' || null || 'b' from dual", "ab");
        row("concat of nulls is null", "select concat(null, '') from dual", "NULL");
        // For id 3, val is 0.5 and comes out in text as .5, with no leading zero, as Oracle writes
        // it.
        row("number in concat", "select concat(id, ' - ') || val from orvex_pcp.t_num where id = 3", "3 - .5");
        row("nvl", "select nvl(nome, 'vazio') from orvex_pcp.t_num where id = 3", "vazio");
        row("nvl2", "select nvl2(val, 'tem', 'falta') from orvex_pcp.t_num where id in (1, 2) order by id", "tem;falta");
        // decode
        row("decode null matches null", "select decode(null, null, 'nulo', 'outro') from dual", "nulo");
        row("decode second pair", "select decode(2, 1, 'um', 2, 'dois', 'outro') from dual", "dois");
        row("decode default", "select decode(9, 1, 'um', 'outro') from dual", "outro");
        row("decode no default", "select decode(9, 1, 'um') from dual", "NULL");
        // The text is compared as the type of the first search value, so '01/01/1889' becomes a
        // date and matches.
        row("decode compares as date", "select decode('01/01/1889', to_date('01/01/1889'), 'sem data', 'data') from dual", "sem data");
        // The result takes the type of the first result, '-', so the date is returned as text in
        // the session format.
        row("decode date result as text", "select decode(2, 1, '-', to_date('05/01/2024')) from dual", "05/01/2024");
        // Here the first search value is a number, so '01' is compared as 1.
        row("decode compares as number", "select decode('01', 1, 'um', 'outro') from dual", "um");
        // dates
        row("date column is a date", "select dt from orvex_pcp.t_num where id = 1", "2024-01-05 10:30:00");
        row("trunc date", "select trunc(dt) from orvex_pcp.t_num where id = 1", "2024-01-05 00:00:00");
        row("trunc date to month", "select trunc(dt, 'MM') from orvex_pcp.t_num where id = 1", "2024-01-01 00:00:00");
        // The maximum is row 2, stored from text with no time; the minimum is row 4.
        row("max of dates", "select max(dt), min(dt) from orvex_pcp.t_num", "2024-01-06 00:00:00|2023-12-31 23:59:59");
        row("to_date session format", "select to_date('07/02/2024') from dual", "2024-02-07 00:00:00");
        row("to_char date session format", "select to_char(dt) from orvex_pcp.t_num where id = 1", "05/01/2024");
        row("to_char date explicit", "select to_char(dt, 'DD/MM/YYYY HH24:MI') from orvex_pcp.t_num where id = 1", "05/01/2024 10:30");
        row("to_char month name", "select to_char(dt, 'DD-MON-YYYY') from orvex_pcp.t_num where id = 4", "31-DEC-2023");
        // Month is padded to nine letters, so January gets two spaces before the literal space. fm
        // stops the padding of Day.
        row("to_char quoted text, case of words, FM",
            "select to_char(dt, '\"Dia\" DD \"de\" Month YYYY, fmDay') from orvex_pcp.t_num where id = 1",
            "Dia 05 de January   2024, Friday");
        row("to_date quoted text", "select to_date('dia 05/01/2024', '\"DIA\" DD/MM/YYYY') from dual", "2024-01-05 00:00:00");
        // Adding 1 moves the date one whole day and keeps 23:59:59, which crosses into 2024.
        row("date plus days", "select dt + 1 from orvex_pcp.t_num where id = 4", "2024-01-01 23:59:59");
        // A date difference counts days: 05/01 minus 01/01 is 4.
        row("date difference", "select trunc(dt) - to_date('01/01/2024') from orvex_pcp.t_num where id = 1", "4");
        // The text is read in the session format. Only row 2 is on or after 06/01/2024, because
        // row 1 is on 05/01.
        row("date compared with text", "select id from orvex_pcp.t_num where dt >= '06/01/2024'", "2");
        // numbers
        row("to_char number 09", "select to_char(5, '09') || '|' || to_char(-5, '09') from dual", " 05|-05");
        row("to_char number plain", "select to_char(12.5) || ';' || to_char(0.25) from dual", "12.5;.25");
        // A value that does not fit the model is shown as hashes rather than being cut.
        row("to_char overflow", "select to_char(123, '09') from dual", "###");
        row("to_number", "select to_number(' 12.5 ') + 1 from dual", "13.5");
        row("trunc number", "select trunc(-2.7), trunc(123.456, 2) from dual", "-2|123.45");
        row("division is not integer", "select 7 / 2 from dual", "3.5");
        // Rounding works on decimal digits and goes away from zero at the half, so 1.005 to two
        // places is 1.01.
        row("round half away from zero", "select round(2.5), round(-2.5), round(1.005, 2) from dual", "3|-3|1.01");
        // text functions
        row("substr position zero", "select substr('abcdef', 0, 2) from dual", "ab");
        row("substr negative", "select substr('abcdef', -2) from dual", "ef");
        row("substr past end", "select substr('abc', 5) from dual", "NULL");
        // A start of -1 searches backwards from the end, so the last 'an', at 4, is found.
        // Requesting the second match from 1 also gives 4.
        row("instr", "select instr('banana', 'an'), instr('banana', 'an', 1, 2), instr('banana', 'an', -1), instr('banana', 'x') from dual", "2|4|4|0");
        // Length counts characters, not bytes, so 'ação' is 4. Empty text is NULL, so its length
        // is NULL.
        row("length counts letters", "select length('ação'), length('') from dual", "4|NULL");
        row("lpad rpad", "select lpad('7', 3, '0'), rpad('ab', 4, '*'), lpad('abcdef', 3) from dual", "007|ab**|abc");
        row("unicode upper lower", "select upper('ângela çã'), lower('ÁÉ') from dual", "ÂNGELA ÇÃ|áé");
        // comparisons and LIKE are case-sensitive
        row("like is case-sensitive", "select count(*) from orvex_pcp.t_num where nome like 'a%'", "0");
        row("like matches case", "select nome from orvex_pcp.t_num where nome like 'A%'", "Ana");
        // Only % and _ are wildcards in LIKE; the asterisks must match literally.
        row("star is an ordinary character", "select count(*) from dual where '*BDE*X' like '*BDE*%'", "1");
        row("equality is case-sensitive", "select count(*) from orvex_pcp.t_num where nome = 'ana'", "0");
        // implicit conversions
        row("text compared with number", "select id from orvex_pcp.t_num where id = '2'", "2");
        row("number column against text in list", "select id from orvex_pcp.t_num where id in ('1', '3') order by id", "1;3");
        // rownum
        row("rownum over ordered view", "select id from (select id from orvex_pcp.t_num order by id desc) where rownum = 1", "4");
        row("rownum top n", "select count(*) from (select id from orvex_pcp.t_num where rownum <= 2)", "2");
        row("rownum value", "select rownum, id from (select id from orvex_pcp.t_num order by id desc) where rownum <= 2", "1|4;2|3");
        // The first row is numbered 1 and fails rownum = 2, so no row ever gets number 2 and the
        // result is empty.
        row("rownum equal two is empty", "select id from orvex_pcp.t_num where rownum = 2", "");
        row("rownum in aggregate", "select max(decode(rownum, 2, id)) from (select id from orvex_pcp.t_num order by id)", "2");
        // Each branch of the union numbers its own rows from 1: ids above 2 give 3 first, and the
        // children of parent 2 give 12.
        row("rownum counted per query block",
            "select max(decode(rownum, 1, id)) from orvex_pcp.t_num where id > 2 union all "
            "select max(decode(rownum, 1, id)) from orvex_pcp.t_child where parent_id = 2", "3;12");
        // Oracle's null ordering
        row("nulls last ascending", "select nome from orvex_pcp.t_num order by nome", "Ana;bruno;Ângela;NULL");
        row("nulls first descending", "select nome from orvex_pcp.t_num order by nome desc", "NULL;Ângela;bruno;Ana");
        row("explicit nulls first", "select nome from orvex_pcp.t_num order by nome nulls first", "NULL;Ana;bruno;Ângela");
        row("explicit nulls last desc", "select val from orvex_pcp.t_num order by 1 desc nulls last", "10.5;0.5;-2;NULL");
        // session values
        row("user", "select user \"USER\" from dual", "TESTE");
        // Sysdate truncated must equal its own day written as text and read back, which proves it
        // is a date of today.
        row("sysdate is a date today", "select count(*) from dual where trunc(sysdate) = to_date(to_char(sysdate, 'DD/MM/YYYY'), 'DD/MM/YYYY')", "1");
        // joins
        row("oracle outer join", "select p.id, c.codigo from orvex_pcp.t_num p, orvex_pcp.t_child c where c.parent_id(+) = p.id order by p.id, c.codigo",
            "1|0;1|12;2|X1;3|NULL;4|NULL");
        // A (+) condition on a constant filters the children before the join, so parents keep
        // their rows; parent 1 matches only child 11.
        row("outer join condition on a constant", "select p.id, c.id from orvex_pcp.t_num p, orvex_pcp.t_child c where c.parent_id(+) = p.id and c.codigo(+) = '12' order by p.id",
            "1|11;2|NULL;3|NULL;4|NULL");
        // g hangs off c, so where c is missing, g is missing too.
        row("outer join chain", "select p.id, c.id, g.id from orvex_pcp.t_num p, orvex_pcp.t_child c, orvex_pcp.t_num g where c.parent_id(+) = p.id and g.id(+) = c.parent_id and p.id >= 2 order by p.id",
            "2|12|2;3|NULL|NULL;4|NULL|NULL");
        row("ansi left join", "select p.id, count(c.id) from orvex_pcp.t_num p left join orvex_pcp.t_child c on c.parent_id = p.id group by p.id order by p.id",
            "1|2;2|1;3|0;4|0");
        // the rest of the query language
        row("in subquery", "select id from orvex_pcp.t_num where id in (select parent_id from orvex_pcp.t_child) order by 1", "1;2");
        row("union removes duplicates", "select parent_id from orvex_pcp.t_child union select 1 from dual order by 1", "1;2");
        row("union all keeps them", "select count(*) from (select parent_id from orvex_pcp.t_child union all select 1 from dual)", "4");
        row("group by alias and position", "select parent_id pai, count(*) qt from orvex_pcp.t_child group by pai order by 2 desc", "1|2;2|1");
        row("scalar subquery", "select id, (select count(*) from orvex_pcp.t_child c where c.parent_id = p.id) from orvex_pcp.t_num p order by id", "1|2;2|1;3|0;4|0");
        // Only parents 1 and 2 have children. Parent 1's 10.5 counts twice, one for each child,
        // and parent 2's val is NULL, so the sum is 21.
        row("sum distinct min", "select sum(val), count(distinct parent_id), min(n.id) from orvex_pcp.t_num n, orvex_pcp.t_child where parent_id = n.id", "21|2|1");
        row("rowid", "select count(rowid) from orvex_pcp.t_child", "3");
        row("case", "select case when val > 1 then 'alto' when val is null then 'nada' else 'baixo' end from orvex_pcp.t_num order by id", "alto;nada;baixo;baixo");
        row("between and exists", "select id from orvex_pcp.t_num p where id between 1 and 3 and exists (select 1 from orvex_pcp.t_child where parent_id = p.id) order by id", "1;2");
        // '' inside a literal is one quote. Nothing inside quotes is treated as a keyword or a
        // comment.
        row("string literal is never rewritten", "select 'rownum || sysdate -- '' /* x */' from dual", "rownum || sysdate -- ' /* x */");
        row("comments are ignored", "select /* sysdate */ 1 -- rownum\n from dual", "1");
    }

    void rows()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(f->rows(sql), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The error code is compared exactly; the message is checked only as the start of the
        // database text.
        auto row = [](const char *name, const char *sql, const char *code, const char *message) {
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(code) << QString::fromUtf8(message);
        };
        row("missing table", "select * from orvex_pcp.nao_existe", "ORA-00942", "ORA-00942: table or view does not exist");
        row("missing column", "select xyz from dual", "ORA-00904", "ORA-00904: \"XYZ\": invalid identifier");
        row("missing qualified column", "select p.xyz from orvex_pcp.t_num p", "ORA-00904", "ORA-00904: \"XYZ\": invalid identifier");
        row("invalid number", "select to_number('abc') from dual", "ORA-01722", "ORA-01722: invalid number");
        // Comparing a text column with a number converts each stored text to a number, and 'X1'
        // cannot be converted.
        row("text column to number", "select count(*) from orvex_pcp.t_child where codigo = 12", "ORA-01722", "ORA-01722: invalid number");
        row("letters in a date", "select to_date('ab/01/2024') from dual", "ORA-01858", "ORA-01858: a non-numeric character was found where a numeric was expected");
        // The session format is day first, so 13 falls in the month place.
        row("bad month", "select to_date('01/13/2024') from dual", "ORA-01843", "ORA-01843: not a valid month");
        row("unknown element in a date model", "select to_char(sysdate, 'DD/XX') from dual", "ORA-01821",
            "ORA-01821: date format not recognized");
        row("unclosed quote in a date model", "select to_date('x', '\"abc') from dual", "ORA-01821",
            "ORA-01821: date format not recognized");
        row("division by zero", "select 1 / 0 from dual", "ORA-01476", "ORA-01476: divisor is equal to zero");
        row("missing expression", "select from dual", "ORA-00936", "ORA-00936: missing expression");
        row("not a statement", "selec 1 from dual", "ORA-00900", "ORA-00900: invalid SQL statement");
        row("unknown function", "select nao_existe(1) from dual", "ORA-00904", "ORA-00904: \"NAO_EXISTE\": invalid identifier");
        row("ambiguous column", "select id from orvex_pcp.t_num, orvex_pcp.t_child", "ORA-00918", "ORA-00918: column ambiguously defined");
        row("rownum limit of a grouped query", "select count(*) from orvex_pcp.t_num where rownum <= 2", "ORA-00900",
            "ORA-00900: invalid SQL statement");
        // Both selected rows have codigo_empresa 1, so the second one breaks the unique key.
        row("unique key", "insert into orvex_fis.empresa (codigo_empresa, razao_social) select 1, 'A' from dual union all select 1, 'B' from dual",
            "ORA-00001", "ORA-00001: unique constraint");
        row("not null", "insert into orvex_pcp.t_num (id) values (null)", "ORA-01400", "ORA-01400: cannot insert NULL into");
        row("insert into an unknown column", "insert into orvex_pcp.t_num (id, nao_existe) values (1, 2)", "ORA-00904",
            "ORA-00904: \"NAO_EXISTE\": invalid identifier");
        // The FROM list holds 71 copies of dual, d0 to d70.
        QString joined = "select count(*) from dual d0";
        for (int i = 1; i <= 70; ++i)
            joined += QStringLiteral(", dual d%1").arg(i);
        row("more tables than a statement may join", qPrintable(joined),
            "ORA-00900", "ORA-00900: invalid SQL statement");
    }

    void errors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QSqlQuery q(f->db());
        // An error can come from exec or while rows are fetched. The lambda reads every row, so a
        // failure found during fetching also counts, and ok is true only when neither happened.
        const bool ok = q.exec(sql) && [&] { while (q.next()) {} return !q.lastError().isValid(); }();
        QVERIFY(!ok);
        QCOMPARE(q.lastError().nativeErrorCode(), code);
        QVERIFY2(q.lastError().databaseText().startsWith(message), qPrintable(q.lastError().databaseText()));
    }

    // Result types are known before the first row: NUMBER is double, VARCHAR2
    // text, DATE a date-time (also from expressions), BLOB bytes.
    void typesAndHeadingsBeforeFetching()
    {
        QSqlQuery q(f->db());
        QVERIFY(q.prepare("select id, nome \"Nome\", dt, trunc(dt) dia, max(dt) over_all, to_date('01/01/2020') d2, "
                          "sysdate agora, nvl(dt, sysdate) nd, decode(id, 1, dt) dd, :p parametro, count(*), "
                          "e.logotipo from orvex_pcp.t_num, orvex_fis.empresa e group by id, nome, dt, e.logotipo"));
        // Binding a QDate gives the parameter column the date-time type before any row is read.
        q.bindValue(":p", QDate(2024, 3, 1));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const QSqlRecord r = q.record();
        // Unquoted aliases come back in upper case and the quoted "Nome" exactly as written.
        // count(*) is named as written, in upper case.
        const QStringList names = {"ID", "Nome", "DT", "DIA", "OVER_ALL", "D2", "AGORA", "ND", "DD", "PARAMETRO", "COUNT(*)", "LOGOTIPO"};
        QCOMPARE(r.count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(r.fieldName(i), names[i]);
        QCOMPARE(r.field(0).metaType().id(), int(QMetaType::Double));
        QCOMPARE(r.field(1).metaType().id(), int(QMetaType::QString));
        // Columns 2 to 9 are dates from a column, trunc, max, to_date, sysdate, nvl, decode and
        // the bound date.
        for (int i = 2; i <= 9; ++i)
            QVERIFY2(r.field(i).metaType().id() == QMetaType::QDateTime, qPrintable(r.fieldName(i)));
        QCOMPARE(r.field(10).metaType().id(), int(QMetaType::Double));
        QCOMPARE(r.field(11).metaType().id(), int(QMetaType::QByteArray));
    }

    void starComesBackInUpperCase()
    {
        QSqlQuery q(f->db());
        // Star over a system table also gives upper-case names.
        QVERIFY(q.exec("select * from orvex.orvex_session"));
        QCOMPARE(q.record().fieldName(0), QStringLiteral("NAME"));
        QCOMPARE(q.record().fieldName(2), QStringLiteral("C_VALUE"));
    }

    // Column names as Oracle gives them: an unquoted name is upper case, a
    // quoted one exact, also through * and alias.* over tables and inline
    // views; a quoted reference matches only its exact name.
    void columnNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        auto row = [](const char *name, const char *sql, QStringList names) {
            QTest::newRow(name) << QString::fromUtf8(sql) << names;
        };
        row("star over a table", "select * from orvex_pcp.t_case", {"DESCRICAO", "Mixed", "low"});
        row("alias star over a table", "select c.* from orvex_pcp.t_case c", {"DESCRICAO", "Mixed", "low"});
        row("star over a table written by a plain sqlite tool", "select * from orvex_pcp.t_raw",
            {"CODIGO", "NOME", "Quoted"});
        row("star over an inline view keeps quoted aliases",
            "select * from (select descricao \"Descrição\", \"Mixed\", \"low\" baixo, 1 \"um\" from orvex_pcp.t_case)",
            {"Descrição", "Mixed", "BAIXO", "um"});
        row("alias star over an inline view", "select v.* from (select descricao \"Descrição\" from orvex_pcp.t_case) v",
            {"Descrição"});
        row("star over nested views", "select * from (select * from (select codigo \"Código\" from orvex_pcp.t_raw))",
            {"Código"});
        row("quoted reference to a view column",
            "select \"Descrição\" from (select descricao \"Descrição\" from orvex_pcp.t_case) "
            "where \"Descrição\" = 'a' order by \"Descrição\"",
            {"Descrição"});
        row("unquoted reference to an upper-case column", "select descricao, \"DESCRICAO\" d2 from orvex_pcp.t_case",
            {"DESCRICAO", "D2"});
        row("quoted reference to a quoted column", "select descricao, \"Mixed\", c.\"low\" from orvex_pcp.t_case c",
            {"DESCRICAO", "Mixed", "low"});
    }

    void columnNames()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        QSqlQuery q(f->db());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        QStringList got;
        for (int i = 0; i < q.record().count(); ++i)
            got << q.record().fieldName(i);
        QCOMPARE(got, names);
        // Each table read here holds one row whose first column is 'a', so this row check also
        // shows that the names resolved to the right column.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("a"));
    }

    void quotedNamesAreExact_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, const char *sql, const char *message) {
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(message);
        };
        // The message names the identifier as the query wrote it: a quoted one exactly as given,
        // an unquoted one in upper case, so v.descrição is reported as DESCRIÇÃO.
        row("lower case quoted name of an unquoted column", "select \"descricao\" from orvex_pcp.t_case",
            "\"descricao\": invalid identifier");
        row("unquoted name of a quoted mixed-case column", "select mixed from orvex_pcp.t_case", "\"MIXED\": invalid identifier");
        row("unquoted name of a quoted lower-case column", "select c.low from orvex_pcp.t_case c", "\"LOW\": invalid identifier");
        row("raw table column in lower case quoted", "select \"codigo\" from orvex_pcp.t_raw", "\"codigo\": invalid identifier");
        row("view alias in another case",
            "select \"DESCRIÇÃO\" from (select descricao \"Descrição\" from orvex_pcp.t_case)",
            "\"DESCRIÇÃO\": invalid identifier");
        row("view alias unquoted", "select v.descrição from (select descricao \"Descrição\" from orvex_pcp.t_case) v",
            "\"DESCRIÇÃO\": invalid identifier");
        row("view alias in a condition", "select 1 from (select descricao \"Descrição\" from orvex_pcp.t_case) where \"descrição\" is null",
            "\"descrição\": invalid identifier");
    }

    void quotedNamesAreExact()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QSqlQuery q(f->db());
        QVERIFY(!q.exec(sql));
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("ORA-00904"));
        QCOMPARE(q.lastError().databaseText(), QStringLiteral("ORA-00904: ") + message);
    }

    // Named parameters: one value for every use of a name; dates bound from
    // QDate and QDateTime; empty text bound is NULL; positional binding too.
    void parameters()
    {
        // Both uses of :n get the one value 1, so the query matches ids 1 and 3.
        QCOMPARE(f->rows("select id from orvex_pcp.t_num where id = :n or id = :n + 2 order by id", {{"n", 1.0}}), "1;3");
        QCOMPARE(f->rows("select id from orvex_pcp.t_num where trunc(dt) = :d", {{"d", QDate(2024, 1, 5)}}), "1");
        QCOMPARE(f->rows("select id from orvex_pcp.t_num where dt = :d", {{"d", QDateTime(QDate(2024, 1, 5), QTime(10, 30))}}), "1");
        // Empty text that is bound becomes NULL, so nvl falls back to 'T'.
        QCOMPARE(f->rows("select nvl(:t, 'T') from dual", {{"t", QString("")}}), "T");
        // The bound text is compared as a date, because the first search value is a date, and it
        // matches.
        QCOMPARE(f->rows("select decode(:d, to_date('01/01/1889'), '-', :d) from dual", {{"d", QString("01/01/1889")}}), "-");
        // A date that does not match falls through to :d, returned as text in the session format
        // because the first result is text.
        QCOMPARE(f->rows("select decode(:d, to_date('01/01/1889'), '-', :d) from dual", {{"d", QDate(2024, 2, 3)}}), "03/02/2024");
        // A name made of digits binds through the map key "1".
        QCOMPARE(f->rows("select :1 || 'x' from dual", {{"1", 5.0}}), "5x");

        QSqlQuery q(f->db());
        // The ? marks are bound in order of addBindValue: ids greater than 1 and less than 4 are 2
        // and 3.
        QVERIFY(q.prepare("select count(*) from orvex_pcp.t_num where id > ? and id < ?"));
        q.addBindValue(1);
        q.addBindValue(4);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
    }

    // Rows come from SQLite as they are fetched: a forward-only query
    // delivers its first rows even though a later row will fail.
    void resultsStream()
    {
        QCOMPARE(f->exec("create table orvex_pcp.t_ten (n number)"), QString());
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f->exec("insert into orvex_pcp.t_ten values (:n)", {{"n", i}}), QString());
        QCOMPARE(f->exec("create table orvex_pcp.t_big (n number, t varchar2(5))"), QString());
        // A cross join of three copies of t_ten gives n from 0 to 999, which is 1000 rows, each
        // with t = '1'.
        QCOMPARE(f->exec("insert into orvex_pcp.t_big select a.n * 100 + b.n * 10 + c.n, '1' "
                         "from orvex_pcp.t_ten a, orvex_pcp.t_ten b, orvex_pcp.t_ten c order by 1"), QString());
        // Only the row with n = 999 gets text that to_number cannot convert.
        QCOMPARE(f->exec("update orvex_pcp.t_big set t = 'zz' where n = 999"), QString());

        QSqlQuery q(f->db());
        q.setForwardOnly(true);
        QVERIFY2(q.exec("select n, to_number(t) from orvex_pcp.t_big"), qPrintable(q.lastError().text()));
        int read = 0;
        while (q.next())
            ++read;
        // 999 rows arrive before the failing one, and next then returns false with ORA-01722 as
        // the last error.
        QCOMPARE(read, 999);
        QCOMPARE(q.lastError().nativeErrorCode(), "ORA-01722");

        // A scrollable query keeps what it read and can go back.
        QSqlQuery s(f->db());
        // This query is not forward-only, so it can seek back; with n below 5 there are rows 0 to
        // 4 only, and seek(5) fails.
        QVERIFY(s.exec("select n from orvex_pcp.t_big where n < 5 order by n"));
        QVERIFY(s.seek(3));
        QCOMPARE(s.value(0).toInt(), 3);
        QVERIFY(s.first());
        QCOMPARE(s.value(0).toInt(), 0);
        QVERIFY(s.last());
        QCOMPARE(s.value(0).toInt(), 4);
        QVERIFY(s.previous());
        QCOMPARE(s.value(0).toInt(), 3);
        QVERIFY(!s.seek(5));
    }

    void dmlWithoutFromAndUpdate()
    {
        QCOMPARE(f->exec("insert into orvex_pcp.t_child values (99, 3, 'tmp')"), QString());
        // The update names the table by an alias and qualifies the column with it.
        QCOMPARE(f->exec("update orvex_pcp.t_child c set codigo = :c where c.id = 99", {{"c", QString("novo")}}), QString());
        QCOMPARE(f->rows("select codigo from orvex_pcp.t_child where id = 99"), "novo");
        QCOMPARE(f->exec("COMMIT"), QString());
        QSqlQuery q(f->db());
        // Oracle allows DELETE without FROM. The committed row is deleted, and numRowsAffected
        // reports 1.
        QVERIFY(q.exec("DELETE orvex_pcp.t_child WHERE id = 99"));
        QCOMPARE(q.numRowsAffected(), 1);
        QCOMPARE(f->rows("select count(*) from orvex_pcp.t_child where id = 99"), "0");
    }
};

QTEST_GUILESS_MAIN(TstDialect)
#include "tst_dialect.moc"
