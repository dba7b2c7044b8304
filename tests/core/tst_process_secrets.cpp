/*
 * Checks two process-level guards for secrets: taking an environment variable returns its value
 * and unsets it, and disabling core dumps clears the dumpable flag and sets the core size limit to
 * zero.
 */
#include "platform/core/ProcessSecrets.h"

#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

// Passwords held by a program stay out of core files and of the
// environment other processes can read.
class TstProcessSecrets : public QObject
{
    Q_OBJECT

private slots:
    void takingAVariableWipesIt()
    {
        qputenv("ORVEX_TESTE_SEGREDO", "Senha-123");
        const char *before = std::getenv("ORVEX_TESTE_SEGREDO");
        QVERIFY(before);
        QCOMPARE(ProcessSecrets::TakeEnvironment("ORVEX_TESTE_SEGREDO"), QStringLiteral("Senha-123"));
        QVERIFY(!qEnvironmentVariableIsSet("ORVEX_TESTE_SEGREDO"));
        // The first take removed the variable, so a second take of the same name gives an empty
        // string.
        QCOMPARE(ProcessSecrets::TakeEnvironment("ORVEX_TESTE_SEGREDO"), QString());
    }

    void coreDumpsAreOff()
    {
        ProcessSecrets::DisableCoreDumps();
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        rlimit core{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        QCOMPARE(core.rlim_cur, rlim_t(0));
    }
};

QTEST_GUILESS_MAIN(TstProcessSecrets)
#include "tst_process_secrets.moc"
