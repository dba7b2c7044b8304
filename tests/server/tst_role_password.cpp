#include "ServerFixture.h"

#include "server/RawDatabase.h"
#include "server/RolePassword.h"

#include <QElapsedTimer>
#include <QTest>

using orvex::server::RawDatabase;
using orvex::server::RolePassword;

// The role password is kept as libsodium's Argon2id text. A database made
// with the former scheme (SHA-256 repeated) still opens the role, and its
// hash is replaced by an Argon2id one at the first SET ROLE with the right
// password; a tampered hash is refused at once.
class TstRolePassword : public QObject
{
    Q_OBJECT

    static QString SetRole(ServerFixture &f, const QString &password)
    {
        return f.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(password)).left(9);
    }
    static QString Setting(const QString &dir, const char *name)
    {
        return RawDatabase(dir)
            .scalar(QStringLiteral("SELECT VALUE FROM main.orvex_settings WHERE NAME = ?"), {QString::fromLatin1(name)})
            .toString();
    }
    // The settings an older database holds: the former scheme's hash.
    static void KeepFormerHash(const QString &dir, const QString &password, const QString &iterations)
    {
        const RolePassword former = RolePassword::makeFormer(password, 20000);
        RawDatabase raw(dir);
        const QString set = QStringLiteral("INSERT OR REPLACE INTO main.orvex_settings (NAME, VALUE) VALUES (?, ?)");
        raw.exec(set, {QStringLiteral("role_hash"), former.hash()});
        raw.exec(set, {QStringLiteral("role_salt"), former.saltHex()});
        raw.exec(set, {QStringLiteral("role_iterations"), iterations});
    }

private slots:
    void hashesAreArgon2id()
    {
        const RolePassword p = RolePassword::make(QStringLiteral("Senha-Do-Papel-1"));
        QVERIFY2(p.hash().startsWith(QLatin1String("$argon2id$")), qPrintable(p.hash()));
        QVERIFY(p.matches(QStringLiteral("Senha-Do-Papel-1")));
        QVERIFY(!p.matches(QStringLiteral("Senha-Do-Papel-2")));
        QVERIFY(!p.needsRehash());
        // A fresh salt each time: the same password never gives the same text.
        QVERIFY(RolePassword::make(QStringLiteral("Senha-Do-Papel-1")).hash() != p.hash());
        const RolePassword stored = RolePassword::fromStored(p.hash());
        QVERIFY(stored.matches(QStringLiteral("Senha-Do-Papel-1")));
        // Checked right once in this process, still only that password matches.
        QVERIFY(!stored.matches(QStringLiteral("Senha-Do-Papel-2")));
        QVERIFY(!stored.matches(QStringLiteral("Senha-Do-Papel-1 ")));
        QVERIFY(stored.matches(QStringLiteral("Senha-Do-Papel-1")));
        QVERIFY(RolePassword::makeFormer(QStringLiteral("x"), 10).needsRehash());
    }

    void aNewDatabaseKeepsOnlyTheArgon2idText()
    {
        ServerFixture f;
        QVERIFY(Setting(f.dir(), "role_hash").startsWith(QLatin1String("$argon2id$")));
        QCOMPARE(Setting(f.dir(), "role_salt"), QString());
        QCOMPARE(Setting(f.dir(), "role_iterations"), QString());
        QCOMPARE(SetRole(f, QStringLiteral("errada")), "ORA-01979");
        QCOMPARE(SetRole(f, QString::fromLatin1(ServerFixture::RolePassword)), QString());
    }

    void anOldDatabaseIsRehashedAtTheNextSetRole()
    {
        ServerFixture f;
        const QString password = QString::fromLatin1(ServerFixture::RolePassword);
        KeepFormerHash(f.dir(), password, QStringLiteral("20000"));
        const QString former = Setting(f.dir(), "role_hash");

        // A wrong password changes nothing.
        QCOMPARE(SetRole(f, QStringLiteral("errada")), "ORA-01979");
        QCOMPARE(Setting(f.dir(), "role_hash"), former);

        // The right one opens the role and replaces the hash.
        QCOMPARE(SetRole(f, password), QString());
        QVERIFY2(Setting(f.dir(), "role_hash").startsWith(QLatin1String("$argon2id$")),
                 qPrintable(Setting(f.dir(), "role_hash")));
        QCOMPARE(Setting(f.dir(), "role_salt"), QString());
        QCOMPARE(Setting(f.dir(), "role_iterations"), QString());

        // Another session checks against the new hash.
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), QStringLiteral("other"));
            other.setDatabaseName(f.dir());
            other.setUserName(QStringLiteral("outra"));
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(!q.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"errada\"")));
            QVERIFY2(q.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(password)),
                     qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    // A tampered setting is refused at once instead of hashing for hours or
    // allocating gigabytes.
    void tamperedHashesAreRefused_data()
    {
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("iterations"); // empty: an Argon2id text
        QTest::newRow("former, 99999999999 iterations") << QString() << "99999999999";
        QTest::newRow("former, 2000000000 iterations") << QString() << "2000000000";
        QTest::newRow("argon2id, 64 GiB") << "$argon2id$v=19$m=67108864,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaA" << "";
        QTest::newRow("argon2id, 4000000 passes") << "$argon2id$v=19$m=65536,t=4000000,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaA"
                                                  << "";
        QTest::newRow("argon2i") << "$argon2i$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaA" << "";
        QTest::newRow("garbage") << "$argon2id$nada" << "";
        QTest::newRow("empty") << "" << "";
    }
    void tamperedHashesAreRefused()
    {
        QFETCH(QString, hash);
        QFETCH(QString, iterations);
        ServerFixture f;
        const QString password = QString::fromLatin1(ServerFixture::RolePassword);
        if (!iterations.isEmpty()) {
            KeepFormerHash(f.dir(), password, iterations);
        } else {
            RawDatabase(f.dir()).exec(QStringLiteral("UPDATE main.orvex_settings SET VALUE = ? WHERE NAME = 'role_hash'"),
                                      {hash});
        }
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(SetRole(f, password), "ORA-01979");
        QVERIFY(timer.elapsed() < 10000);
    }
};

QTEST_GUILESS_MAIN(TstRolePassword)
#include "tst_role_password.moc"
