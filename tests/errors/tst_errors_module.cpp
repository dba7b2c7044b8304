// Errors of the module's windows once the host has handed over its
// connection: the module loaded in this process, DBSync with a host session,
// a window whose button handler fails. The user sees the server's message in
// the error dialog; an accounting error lists its inconsistencies instead.
#include "session/OrvexFixture.h"

#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "module/ModuleEntry.h"
#include "module/ModuleLifetime.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "support/ModalDriver.h"

#include <QtTest>

namespace mod = orvex::module;

namespace {

// A window of the module whose button runs one statement on "Data_Base".
class TF_Lancamento : public TForm
{
public:
    TF_Lancamento()
    {
        setObjectName("F_Lancamento");
        resize(300, 80);
        B_Executa = new TSpeedButton("B_Executa", this);
        B_Executa->SetCaption("&Executa");
        B_Executa->OnClick = [this](QObject *) {
            TQuery query;
            query.SetDatabaseName("Data_Base");
            query.SQL().Add(Statement);
            query.ExecSQL();
        };
    }
    QString Statement;
    TSpeedButton *B_Executa;
};

} // namespace

class TestErrorsModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void failingHandlerShowsServerMessage_data();
    void failingHandlerShowsServerMessage();
    void accountingErrorListsInconsistencies();

private:
    OrvexFixture m_fixture;
    QSqlDatabase m_host;
};

void TestErrorsModule::initTestCase()
{
    QVERIFY(QSqlDatabase::isDriverAvailable("QORVEX"));
    QVERIFY(m_fixture.Create());
    m_host = m_fixture.OpenSession("host");
    QVERIFY(m_host.isOpen());
    mod::Load();
    QCOMPARE(mod::State(), mod::ModuleState::Loaded);
    mod::DBSync(m_host.driver());
}

void TestErrorsModule::cleanupTestCase()
{
    mod::LibExit();
}

void TestErrorsModule::failingHandlerShowsServerMessage_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("code");
    QTest::newRow("application error")
        << "BEGIN raise_application_error(-20010, 'Lote 5 já encerrado'); END;" << "Lote 5 já encerrado"
        << "ORA-20010";
    QTest::newRow("missing table")
        << "delete ORVEX_FIS.TABELA_INEXISTENTE"
        << "Tabela ou visão inexistente, ou o usuário não tem acesso a ela." << "ORA-00942";
}

void TestErrorsModule::failingHandlerShowsServerMessage()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    QFETCH(QString, code);
    TFormRef<TF_Lancamento> window(Application()->CreateForm<TF_Lancamento>());
    window->Statement = statement;
    window->Show();

    QString memo, technical;
    ModalDriver dialogs;
    dialogs.Then([&](QWidget *w) {
        if (auto *dialog = qobject_cast<TF_Erro *>(w)) {
            memo = dialog->MemoText();
            technical = dialog->sMensagemTecnica;
        }
        ModalDriver::PressButton(w, "OK");
    });
    QTest::mouseClick(window->B_Executa, Qt::LeftButton);

    QCOMPARE(dialogs.Seen().size(), 1);
    QCOMPARE(dialogs.Seen().at(0).objectName, QString("F_Erro"));
    QCOMPARE(memo, message);
    QVERIFY2(technical.startsWith(code + ":"), qPrintable(technical));
    QVERIFY(window->isVisible()); // the failed action is abandoned, the window stays
}

void TestErrorsModule::accountingErrorListsInconsistencies()
{
    // DBSync adopted the host's session: the inconsistencies it has pending
    // are the ones the failed accounting leaves.
    QVERIFY(OrvexFixture::Exec(
        m_host, "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia("
                "1, SYSDATE, 5, 'Saída', 'NF 5', 'Conta de receita inexistente'); END;"));
    TFormRef<TF_Lancamento> window(Application()->CreateForm<TF_Lancamento>());
    window->Statement = "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.simula_falha('lote 9'); END;";
    window->Show();

    int rows = -1;
    ModalDriver dialogs;
    dialogs.Then([&](QWidget *w) {
        if (auto *list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w))
            rows = list->cxGrid1->RowCount();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(window->B_Executa, Qt::LeftButton);

    QCOMPARE(dialogs.Seen().size(), 1);
    QCOMPARE(dialogs.Seen().at(0).objectName, QString("F_ProcessarContabilizacaoInconsistencia"));
    QCOMPARE(rows, 1);
    QCOMPARE(OrvexFixture::Scalar(m_host, "select count(*) from ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);
}

QTEST_MAIN(TestErrorsModule)
#include "tst_errors_module.moc"
