// The error dialog (the server's user message, the technical information on
// the clipboard, the accounting path, failures of the handler itself, errors
// that arrive while it shows) and the accounting-inconsistency list (grid,
// captions, printed report), against a throw-away embedded database whose
// session the module's "Data_Base" has adopted.
#include "session/OrvexFixture.h"

#include "errors/ErrorTexts.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridColumn.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Banner1 = QStringLiteral("****** Mensagem Exibida ******");
const QString Banner2 = QStringLiteral("****** Mensagem Técnica ******");
// The tests run this block through ServerErrorOf to get the error text exactly as the server
// raises it.
const QString AccountingFailure =
    QStringLiteral("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.simula_falha; END;");

// The message of the error a statement raises on the server.
QString ServerErrorOf(const QString &statement)
{
    TQuery query;
    // The statement goes through the module's "Data_Base" name, which is the TDatabase the tests
    // attach to the host session. The error therefore arrives through the same layer the dialog
    // uses.
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(statement);
    try {
        query.ExecSQL();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    // An empty result means the statement did not fail.
    return QString();
}

// What the error dialog showed, read from inside its modal loop.
struct ErrorShown
{
    // Set only when the dialog was a TF_Erro; it stays false if another window appeared or none
    // did.
    bool seen = false;
    QString memo;       // Memo1's text, lines separated by CR LF
    QString displayed;  // what the text box displays
    QString technical;
    QString clipboard;  // after "Copiar informações técnicas"
    // True when the text box held focus while the dialog showed.
    bool memoFocused = false;
};

// Reads the error dialog, copies its technical information and closes it with OK.
ModalDriver::Action ReadErrorDialog(ErrorShown &out)
{
    // The lambda captures out by reference, so the ErrorShown must outlive the driver's run. Every
    // caller keeps it on its own stack for that reason.
    return [&out](QWidget *w) {
        auto *dialog = qobject_cast<TF_Erro *>(w);
        // Any other window fails the test but is still closed, so the modal loop ends and the test
        // finishes instead of hanging.
        if (!dialog) {
            QTest::qFail(qPrintable(QStringLiteral("expected the error dialog, got ")
                                    + QString::fromLatin1(w->metaObject()->className())),
                         __FILE__, __LINE__);
            ModalDriver::CloseWindow(w);
            return;
        }
        out.seen = true;
        out.memo = dialog->MemoText();
        out.displayed = dialog->Memo1->Text();
        out.technical = dialog->sMensagemTecnica;
        out.memoFocused = dialog->ActiveControl() == dialog->Memo1;
        // The menu item puts the technical text on the system clipboard, and it is read back at
        // once, before anything else can replace it.
        dialog->Copiarinformaestcnicas1->Click();
        out.clipboard = QGuiApplication::clipboard()->text();
        // Pressing OK last ends the modal loop, so the Translate call that opened the dialog can
        // return.
        ModalDriver::PressButton(w, QStringLiteral("OK"));
    };
}

QString Clipboard(const QString &shown, const QString &technical)
{
    // Banner, shown text, an empty line, second banner, technical text, with each line ended by CR
    // LF. For "A" and "B" this gives Banner1 CR LF "A" CR LF CR LF Banner2 CR LF "B" CR LF.
    return Banner1 + CrLf + shown + CrLf + CrLf + Banner2 + CrLf + technical + CrLf;
}

QList<TF_ProcessarContabilizacaoInconsistencia *> ListForms()
{
    QList<TF_ProcessarContabilizacaoInconsistencia *> forms;
    // Only top-level widgets are searched.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w))
            forms << f;
    return forms;
}

void FreeReleased()
{
    // Free only schedules deletion. Delivering the pending DeferredDelete events here deletes
    // released forms, so QPointer and ListForms checks see the result.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A description of whole words, exactly `length` characters long.
QString LongDescription(int length)
{
    const QStringList words{"Lançamento", "sem", "conta", "contábil", "de", "contrapartida",
                            "para", "o", "histórico", "informado", "no", "documento"};
    QString text;
    // Words cycle in order, joined by single spaces, until the text reaches the length; it is then
    // cut to exactly that length. For 12 this gives "Lançamento s".
    for (int i = 0; text.size() < length; ++i)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    text.truncate(length);
    // A cut that ends on a space gets an 'x', so trimming or simplifying never shortens the text.
    // For 11, "Lançamento " becomes "Lançamentox".
    if (text.endsWith(QLatin1Char(' ')))
        text[text.size() - 1] = QLatin1Char('x');
    return text;
}

// An error dialog whose inconsistency list fails once it has been created
// and filled, as a lost connection while it shows would.
class ListFailingErro : public TF_Erro
{
public:
    using TF_Erro::TF_Erro;
    // Becomes null once the list form is deleted, which shows the handler released it although
    // showing it failed.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> listed;
    // Stays -1 until the override runs.
    int listedRows = -1;

protected:
    void MostraInconsistencias(TF_ProcessarContabilizacaoInconsistencia *Form) override
    {
        // The form and its row count are recorded before the throw, so the test can tell the list
        // was created and filled.
        listed = Form;
        listedRows = Form->cxGrid1->RowCount();
        throw EDatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    }
};

// One inconsistency in the column order of INCONSISTENCIA_CONTABILIZACAO. Register and Insert bind
// the numbers as doubles and send the date as dd/MM/yyyy text.
struct Row
{
    double empresa;
    QDate data;
    double chave;
    QString especie;
    QString documento;
    QString descricao;
};

} // namespace

class TestErrors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void lineBreaks_data();
    void lineBreaks();

    void userMessage_data();
    void userMessage();
    void lowerCaseMarkerIsAnOrdinaryError();
    void closing_data();
    void closing();
    void handlerStatementsFail_data();
    void handlerStatementsFail();
    void errorWhileShowingWaits();
    void errorsWhileListShows();

    void accountingListsInconsistencies();
    void accountingWithoutRowsShowsNothing();
    void accountingListFailsStillCleansUp();

    void listForm();
    void companyCaption_data();
    void companyCaption();
    void creationFailsWhenQueryFails();
    void reportPositions_data();
    void reportPositions();
    void reportDetail();
    void printing_data();
    void printing();

private:
    void Register(const Row &row);
    void Insert(const Row &row);
    int TableRows();
    int PendingRows();
    void SetRole(bool enabled);
    void Reconnect();
    QJsonArray ReportItems(const QList<Row> &rows, int page = 0);

    // The fixture owns the throw-away database, and m_host is the host's own session on it.
    OrvexFixture m_fixture;
    QSqlDatabase m_host;
    // Runs on m_host's driver handle, so role, company and server clock set on m_host also apply
    // to the dialog's queries, and closing m_host cuts the dialog's connection.
    std::unique_ptr<TDatabase> m_database;
    // A single dialog shared by most tests. Each test must leave it closed for the next Translate
    // to show it again.
    QPointer<TF_Erro> m_erro;
};

void TestErrors::initTestCase()
{
    // Fails at once when the QORVEX Qt SQL driver is absent, since no other test can run.
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QORVEX")));
    QVERIFY(m_fixture.Create());
    m_host = m_fixture.OpenSession(QStringLiteral("host"));
    QVERIFY(m_host.isOpen());
    // Company 1 is the one cleanup and Reconnect make current, and its name is the expected
    // caption, upper-cased.
    QVERIFY(OrvexFixture::Exec(m_host, "insert into ORVEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                       "values (1, :n)",
                               {QStringLiteral("Frigorífico Boa Carne Ltda")}));
    // User messages for the tests' own error texts.
    QVERIFY(OrvexFixture::Exec(m_host, "insert into orvex.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM) "
                                       "values (1, '%TESTE-DUAS-LINHAS%', :m)",
                               {QStringLiteral("Primeira linha\nSegunda linha")}));
    // This text mixes bare CR with CR LF, so the dialog's line-break handling is tested on server
    // text that has both.
    QVERIFY(OrvexFixture::Exec(m_host, "insert into orvex.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM) "
                                       "values (2, '%TESTE-CR%', :m)",
                               {QStringLiteral("Antes\rDepois\r\n\r\nFim")}));

    m_database = std::make_unique<TDatabase>();
    m_database->SetDatabaseName(QStringLiteral("Data_Base"));
    // Adopting the host's driver handle puts the module's Data_Base on the same session.
    m_database->SetHandle(m_host.driver());
    // Created once here and reused; each Translate shows it modally.
    m_erro = TForm::Create<TF_Erro>(nullptr);
}

void TestErrors::cleanupTestCase()
{
    // The QPointer may already be null if the dialog was deleted elsewhere.
    if (m_erro)
        m_erro->Free();
    FreeReleased();
    // The database is released last, after the forms that could still use it.
    m_database.reset();
}

void TestErrors::cleanup()
{
    // Restores what tests change: the role, the server clock, the current company, and pending or
    // recorded inconsistencies. It then frees any list forms left open. Results are not checked.
    SetRole(true);
    orvex::server::setClockOffset(m_fixture.Dir(), 0);
    OrvexFixture::Exec(m_host, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;");
    OrvexFixture::Exec(m_host, "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
    OrvexFixture::Exec(m_host, "delete ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO");
    for (auto *f : ListForms())
        f->Free();
    FreeReleased();
}

// A pending inconsistency of the session, as a failed accounting leaves it.
void TestErrors::Register(const Row &row)
{
    // The package call leaves the row pending in the session only. As PendingRows shows, nothing
    // reaches the table until grava_inconsistencia writes it.
    QVERIFY(OrvexFixture::Exec(
        m_host, "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia("
                ":e, to_date(:d, 'dd/mm/yyyy'), :c, :es, :doc, :ds); END;",
        {row.empresa, row.data.toString("dd/MM/yyyy"), row.chave, row.especie, row.documento, row.descricao}));
}

// A recorded inconsistency, straight into the table.
void TestErrors::Insert(const Row &row)
{
    // Goes around the package, so the row is already in the table when a list form queries it.
    QVERIFY(OrvexFixture::Exec(
        m_host, "insert into ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO "
                "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                "values (:e, to_date(:d, 'dd/mm/yyyy'), :c, :es, :doc, :ds)",
        {row.empresa, row.data.toString("dd/MM/yyyy"), row.chave, row.especie, row.documento, row.descricao}));
}

int TestErrors::TableRows()
{
    return OrvexFixture::Scalar(m_host, "select count(*) from ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt();
}

// Opens the host's connection again, set up as the host does it. The module's
// database, which adopted it, goes on with it.
void TestErrors::Reconnect()
{
    // The role must come first, because without it every later statement on the suite's schemas
    // fails.
    QVERIFY(m_host.open());
    SetRole(true);
    QVERIFY(OrvexFixture::Exec(m_host, "BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
    QVERIFY(OrvexFixture::Exec(m_host, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;"));
}

// The inconsistencies still pending in the session (recorded and removed again).
int TestErrors::PendingRows()
{
    // Counts by side effect. It writes the pending rows, measures how much the table grew, then
    // drops the pending set and empties the table. With one registered row and an empty table, the
    // count goes from 0 to 1, so it returns 1 and leaves the table empty.
    const int before = TableRows();
    OrvexFixture::Exec(m_host, "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    const int pending = TableRows() - before;
    OrvexFixture::Exec(m_host, "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; "
                               "DELETE ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO; END;");
    return pending;
}

// Without the role every statement on the suite's schemas fails, as on a
// session that has lost its rights.
void TestErrors::SetRole(bool enabled)
{
    // The role password is bound as a parameter instead of being written into the statement.
    if (enabled)
        OrvexFixture::Exec(m_host, "SET ROLE ORVEX_USER IDENTIFIED BY :p", {OrvexFixture::RolePassword()});
    else
        OrvexFixture::Exec(m_host, "SET ROLE NONE");
}

void TestErrors::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each bare LF or bare CR becomes CR LF, while an existing CR LF stays one break.
    QTest::newRow("LF") << "A\nB" << "A\r\nB";
    QTest::newRow("CR LF kept") << "A\r\nB" << "A\r\nB";
    QTest::newRow("CR") << "A\rB" << "A\r\nB";
    // LF followed by CR is two breaks. In "A\n\n\r\rB\n" that gives four breaks before B and one
    // after it, each written as CR LF.
    QTest::newRow("LF CR is two breaks") << "A\n\rB" << "A\r\n\r\nB";
    QTest::newRow("empty lines kept") << "A\n\n\r\rB\n" << "A\r\n\r\n\r\n\r\nB\r\n";
    QTest::newRow("no break") << "Sem quebra" << "Sem quebra";
    QTest::newRow("empty") << "" << "";
}

void TestErrors::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ErrorTexts::NormalizeLineBreaks(text), expected);
}

void TestErrors::userMessage_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("memo");

    QTest::newRow("application error: the server's text after the code")
        << "ORA-20001: Pedido 12 bloqueado para faturamento" << "Pedido 12 bloqueado para faturamento";
    QTest::newRow("known server error: the server's own wording")
        << "ORA-00942: table or view does not exist"
        << "Tabela ou visão inexistente, ou o usuário não tem acesso a ela.";
    QTest::newRow("conversion error of a screen goes to the server too")
        << "'12,5x' não é um valor numérico válido" << "'12,5x' não é um valor numérico válido";
    QTest::newRow("null message") << "" << "";
    // The server finds these through the ERRO_MENSAGEM patterns inserted in initTestCase, and the
    // LF it returns becomes CR LF in the memo.
    QTest::newRow("two lines from the server")
        << "TESTE-DUAS-LINHAS: falha" << "Primeira linha\r\nSegunda linha";
    QTest::newRow("carriage returns from the server")
        << "TESTE-CR" << "Antes\r\nDepois\r\n\r\nFim";
    // The memo shows only the first line's message after its code, while the technical text keeps
    // both lines as raised.
    QTest::newRow("technical text kept as raised")
        << "ORA-20001: Falha no lote\nORA-06512: at line 3" << "Falha no lote";
}

void TestErrors::userMessage()
{
    QFETCH(QString, error);
    QFETCH(QString, memo);
    ErrorShown shown;
    ModalDriver dialogs;
    dialogs.Then(ReadErrorDialog(shown));
    // Translate shows the dialog modally, and the driver's action reads and closes it, so this
    // call returns only after the dialog is gone.
    m_erro->Translate(nullptr, EConvertError(error));

    QCOMPARE(dialogs.Seen().size(), 1);
    QCOMPARE(dialogs.Seen().at(0).title, QString("Mensagem"));
    QVERIFY(shown.seen);
    QCOMPARE(shown.memo, memo);
    // The text box holds LF line breaks, so the memo's CR LF reads back as LF.
    QCOMPARE(shown.displayed, QString(memo).replace(CrLf, "\n"));
    QCOMPARE(shown.technical, error);
    QCOMPARE(shown.clipboard, Clipboard(memo, error));
    QVERIFY(shown.memoFocused);
}

void TestErrors::lowerCaseMarkerIsAnOrdinaryError()
{
    Register({1, QDate(2024, 3, 15), 10, "Saída", "NF 1", "Sem conta"});
    // The marker is lower-case ctb_online, unlike the CTB_ONLINE that the accounting tests check
    // for.
    const QString error = "ORA-20100: ctb_online: lote 7";
    ErrorShown shown;
    ModalDriver dialogs;
    dialogs.Then(ReadErrorDialog(shown));
    m_erro->Translate(nullptr, EDatabaseError(error));

    QCOMPARE(shown.memo, QString("ctb_online: lote 7"));
    QCOMPARE(shown.technical, error);
    // Nothing of the accounting path ran: the inconsistency is still pending.
    QCOMPARE(TableRows(), 0);
    QCOMPARE(PendingRows(), 1);
}

void TestErrors::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Enter in the text") << "enter";
    QTest::newRow("menu item Fechar") << "fechar";
}

void TestErrors::closing()
{
    QFETCH(QString, how);
    // Starts at -1, so a run in which the action never executes fails the comparison with mrOk.
    int result = -1;
    QString text;
    ModalDriver dialogs;
    dialogs.Then([&](QWidget *w) {
        auto *dialog = static_cast<TF_Erro *>(w);
        if (how == "ok")
            ModalDriver::PressButton(w, "OK");
        else if (how == "enter") {
            // Enter reaches the text box once the window is active.
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(dialog->Memo1, Qt::Key_Return);
        }
        else
            dialog->Fechar1->trigger();
        // Read after the close request but while the dialog still exists, before Translate
        // returns.
        text = dialog->Memo1->Text();
        result = dialog->ModalResult();
    });
    m_erro->Translate(nullptr, Exception("Linha única"));
    QCOMPARE(dialogs.Seen().size(), 1);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(text, QString("Linha única")); // Enter typed no line break
    // The shared dialog is hidden again, so the next test's Translate can show it anew.
    QVERIFY(!m_erro->isVisible());
}

void TestErrors::handlerStatementsFail_data()
{
    QTest::addColumn<QString>("error");
    // Each note starts with one of these prefixes and goes on with the failure's own text; the
    // test checks the prefix and that something follows it.
    QTest::addColumn<QStringList>("failures"); // what the handler notes, in order
    QTest::newRow("user message unavailable")
        << "ORA-20001: Pedido bloqueado" << QStringList{"Falha ao obter a mensagem do servidor: "};
    // Recording fails, the list is skipped, the clean-up is still tried.
    QTest::newRow("accounting statements fail")
        << "ORA-20100: CTB_ONLINE: falha na contabilização\nORA-06512: at line 1"
        << QStringList{"Falha ao gravar as inconsistências contábeis: ",
                       "Falha ao limpar as inconsistências contábeis: "};
}

// The connection is lost before the error reaches the handler.
void TestErrors::handlerStatementsFail()
{
    QFETCH(QString, error);
    QFETCH(QStringList, failures);
    // Closing the host session also cuts the module's adopted connection, so every server
    // statement the handler runs fails.
    m_host.close();
    ErrorShown shown;
    ModalDriver dialogs;
    dialogs.Then(ReadErrorDialog(shown));
    m_erro->Translate(nullptr, EDatabaseError(error));
    // Reconnecting right away, before any check can return early, leaves the session usable for
    // cleanup and later tests.
    Reconnect();

    // The error's own text is shown; the technical message holds it as raised
    // and, after an empty line, what failed while handling it.
    QVERIFY(shown.seen);
    // With no user message from the server, the error's own text is shown, with its line breaks
    // normalised.
    QCOMPARE(shown.memo, ErrorTexts::NormalizeLineBreaks(error));
    QVERIFY2(shown.technical.startsWith(error + CrLf + CrLf), qPrintable(shown.technical));
    // Skips the raised text and the four characters of CR LF CR LF after it, then splits on empty
    // lines into one note per failure. The second row gives two notes: recording first, then
    // clean-up.
    const QStringList notes = shown.technical.mid(error.size() + 4).split(CrLf + CrLf);
    QCOMPARE(notes.size(), failures.size());
    for (int i = 0; i < notes.size(); ++i)
        QVERIFY2(notes[i].startsWith(failures[i]) && notes[i].size() > failures[i].size(), qPrintable(notes[i]));
    QCOMPARE(shown.clipboard, Clipboard(shown.memo, shown.technical));
}

void TestErrors::errorWhileShowingWaits()
{
    ErrorShown first, second;
    int pendingWhileShowing = -1;
    ModalDriver dialogs;
    dialogs.Then([&](QWidget *w) {
        // A second error while the dialog shows: no second modal loop now.
        m_erro->Translate(nullptr, Exception("ORA-20002: Segundo erro"));
        pendingWhileShowing = m_erro->PendingErrors();
        ReadErrorDialog(first)(w);
    });
    // Actions are consumed in the order the modal windows appear.
    dialogs.Then(ReadErrorDialog(second));
    m_erro->Translate(nullptr, Exception("ORA-20001: Primeiro erro"));

    QCOMPARE(pendingWhileShowing, 1);
    QCOMPARE(dialogs.Seen().size(), 2);
    QCOMPARE(first.memo, QString("Primeiro erro"));
    QCOMPARE(second.memo, QString("Segundo erro"));
    QCOMPARE(second.technical, QString("ORA-20002: Segundo erro"));
    // Every queued error has been shown by the time the outer Translate returns.
    QCOMPARE(m_erro->PendingErrors(), 0);
}

void TestErrors::errorsWhileListShows()
{
    Register({1, QDate(2024, 3, 15), 10, "Saída", "NF 1", "Sem conta"});
    const QString accounting = ServerErrorOf(AccountingFailure);
    ErrorShown nested;
    int pendingAfterOrdinary = -1, pendingAfterAccounting = -1;
    ModalDriver dialogs;
    // The first modal window is the list form, opened by the accounting error with one pending
    // row. From inside it, an ordinary error opens the error dialog on top at once, and the second
    // action reads it. A second accounting error is only queued. Closing the list then releases
    // it.
    dialogs.Then([&](QWidget *w) {
        // An ordinary error from the list's own window shows over it at once...
        m_erro->Translate(nullptr, Exception("ORA-20003: Falha ao imprimir"));
        pendingAfterOrdinary = m_erro->PendingErrors();
        // ...a second accounting error waits, so the list is not reset under it.
        m_erro->Translate(nullptr, EDatabaseError(accounting));
        pendingAfterAccounting = m_erro->PendingErrors();
        ModalDriver::CloseWindow(w);
    });
    dialogs.Then(ReadErrorDialog(nested));
    // After the list closes, the queued accounting error runs on an empty pending set, so it opens
    // no window.
    m_erro->Translate(nullptr, EDatabaseError(accounting));

    QCOMPARE(dialogs.Seen().size(), 2);
    QCOMPARE(dialogs.Seen().at(0).className, QString("TF_ProcessarContabilizacaoInconsistencia"));
    QCOMPARE(nested.memo, QString("Falha ao imprimir"));
    QCOMPARE(pendingAfterOrdinary, 0);
    QCOMPARE(pendingAfterAccounting, 1);
    // The waiting one ran afterwards: nothing left to list, nothing shown.
    QCOMPARE(m_erro->PendingErrors(), 0);
    QCOMPARE(TableRows(), 0);
}

void TestErrors::accountingListsInconsistencies()
{
    Register({1, QDate(2024, 3, 15), 20, "Saída", "NF 20", "Conta de receita inexistente"});
    Register({1, QDate(2024, 3, 15), 10, "Entrada", "NF 10", "Fornecedor sem conta"});
    const QString error = ServerErrorOf(AccountingFailure);
    // Makes sure the server's text carries the CTB_ONLINE marker before the test relies on the
    // accounting path.
    QVERIFY2(error.contains("CTB_ONLINE"), qPrintable(error));

    int rows = -1;
    QString footer;
    QStringList kinds;
    ModalDriver dialogs;
    dialogs.Then([&](QWidget *w) {
        auto *list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
        // Any other window is closed and the reads are skipped, so rows stays -1 and the
        // comparisons fail.
        if (!list)
            return ModalDriver::CloseWindow(w);
        rows = list->cxGrid1->RowCount();
        // The company column's footer shows the row count as "Total:n".
        footer = list->cxGrid1->FooterText(list->cxGrid1DBTableView1CODIGO_EMPRESA);
        for (int r = 0; r < rows; ++r)
            kinds << list->cxGrid1->Value(r, list->cxGrid1DBTableView1ESPECIE).toString();
        // B_Sair ends the list's modal loop.
        list->B_Sair->Click();
    });
    m_erro->Translate(nullptr, EDatabaseError(error));

    // Only the list: neither the error's message nor the error dialog.
    QCOMPARE(dialogs.Seen().size(), 1);
    QCOMPARE(dialogs.Seen().at(0).title, QString("Inconsistências Contábeis"));
    QCOMPARE(rows, 2);
    QCOMPARE(footer, QString("Total:2"));
    // Both rows share a date, so kind decides the order: Entrada comes before Saída, although the
    // rows were registered the other way round.
    QCOMPARE(kinds, QStringList({"Entrada", "Saída"}));
    // Released, and the clean-up ran: table emptied, nothing pending.
    FreeReleased();
    QVERIFY(ListForms().isEmpty());
    QCOMPARE(TableRows(), 0);
    QCOMPARE(PendingRows(), 0);
}

void TestErrors::accountingWithoutRowsShowsNothing()
{
    ModalDriver dialogs; // any modal window fails the test
    // With nothing registered, the accounting path lists nothing but still cleans up.
    m_erro->Translate(nullptr, EDatabaseError(ServerErrorOf(AccountingFailure)));
    QCOMPARE(dialogs.Seen().size(), 0);
    FreeReleased();
    QVERIFY(ListForms().isEmpty());
    QCOMPARE(TableRows(), 0);
}

void TestErrors::accountingListFailsStillCleansUp()
{
    Register({1, QDate(2024, 3, 15), 10, "Entrada", "NF 10", "Fornecedor sem conta"});
    const QString error = ServerErrorOf(AccountingFailure);
    // A separate dialog, so the override's throw never touches the shared m_erro; it is freed at
    // the end.
    auto *erro = TForm::Create<ListFailingErro>(nullptr);
    QPointer<ListFailingErro> alive(erro);
    ErrorShown shown;
    ModalDriver dialogs;
    dialogs.Then(ReadErrorDialog(shown));
    erro->Translate(nullptr, EDatabaseError(error));

    // The single registered row reached the list before the override threw.
    QCOMPARE(erro->listedRows, 1);
    FreeReleased();
    QVERIFY(!erro->listed);        // released although showing it failed
    QCOMPARE(TableRows(), 0);      // the clean-up block ran
    QCOMPARE(PendingRows(), 0);
    QCOMPARE(shown.memo, ErrorTexts::NormalizeLineBreaks(error));
    QVERIFY2(shown.technical.startsWith(error + CrLf + CrLf), qPrintable(shown.technical));
    // The failure raised while showing the list appears among the handler's notes.
    QVERIFY(shown.technical.contains("ORA-03113"));
    erro->Free();
}

void TestErrors::listForm()
{
    // 600 characters, more than the 250 the grid shows.
    const QString longText = LongDescription(600);
    Insert({1, QDate(2024, 3, 15), 30, "Saída", "NF 30", "Conta de receita inexistente"});
    // Company 2 still appears although the session's company is 1, and its earlier date puts it
    // first.
    Insert({2, QDate(2024, 3, 14), 40, "Transferência", "TR 40", longText});
    Insert({1, QDate(2024, 3, 15), 10, "Entrada", "NF 10", "Fornecedor sem conta"});

    auto *form = Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    TFormRef<TF_ProcessarContabilizacaoInconsistencia> holder(form);
    QCOMPARE(form->objectName(), QString("F_ProcessarContabilizacaoInconsistencia"));
    QCOMPARE(form->Caption(), QString("Inconsistências Contábeis"));
    QCOMPARE(form->B_Imprime->Caption(), QString("&Imprime"));
    QCOMPARE(form->B_Imprime->Hint(), QString("Imprimir o relatório"));

    struct Column { QString name, caption, field; int width; };
    const QList<Column> expected{
        {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76},
        {"cxGrid1DBTableView1DATA", "Data", "DATA", 74},
        {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69},
        {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126},
        {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146},
        {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 0}};
    // Columns are compared by position, so the order of expected matters.
    const QList<TcxGridColumn *> columns = form->cxGrid1->Columns();
    QCOMPARE(columns.size(), expected.size());
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(columns[i]->objectName(), expected[i].name);
        QCOMPARE(columns[i]->Caption(), expected[i].caption);
        QCOMPARE(columns[i]->FieldName(), expected[i].field);
        QCOMPARE(columns[i]->Width(), expected[i].width);
        QCOMPARE(columns[i]->HeaderAlignment(), Qt::Alignment(Qt::AlignCenter));
    }

    // By date, then by kind within a date.
    TcxGrid *grid = form->cxGrid1;
    QCOMPARE(grid->RowCount(), 3);
    QCOMPARE(grid->FooterText(form->cxGrid1DBTableView1CODIGO_EMPRESA), QString("Total:3"));
    QStringList keys;
    for (int r = 0; r < 3; ++r)
        keys << grid->Value(r, form->cxGrid1DBTableView1CHAVE).toString();
    // 14 March comes first (key 40), then 15 March with Entrada (10) before Saída (30).
    QCOMPARE(keys, QStringList({"40", "10", "30"}));
    // The grid shows the first 250 characters of the description.
    QCOMPARE(grid->Value(0, form->cxGrid1DBTableView1DESCRICAO).toString(), longText.left(250));
}

void TestErrors::companyCaption_data()
{
    QTest::addColumn<QString>("company"); // what the session's current company is set to
    QTest::addColumn<QString>("caption");
    // Only a to z are upper-cased.
    QTest::newRow("current company") << "1" << "FRIGORíFICO BOA CARNE LTDA";
    // "NULL" is pasted into the block as is, which leaves no current company.
    QTest::newRow("no current company") << "NULL" << "<Todas>";
}

void TestErrors::companyCaption()
{
    QFETCH(QString, company);
    QFETCH(QString, caption);
    // The company is concatenated into the block, so the data rows hold SQL literals, not quoted
    // values.
    QVERIFY(OrvexFixture::Exec(m_host, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(" + company + "); END;"));
    // The period is the server's date, not the computer's.
    orvex::server::setClockOffset(m_fixture.Dir(), 3 * 86400);
    // The date is taken before and after creation, and either is accepted, so a run that crosses
    // midnight still passes. The period goes from that date to the same date.
    const QString before = DateToStr(QDate::currentDate().addDays(3));
    TFormRef<TF_ProcessarContabilizacaoInconsistencia> form(
        Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    const QString after = DateToStr(QDate::currentDate().addDays(3));

    QCOMPARE(form->sEmpresaContabil, caption);
    QVERIFY2(form->sPeriodoContabil == before + " a " + before || form->sPeriodoContabil == after + " a " + after,
             qPrintable(form->sPeriodoContabil));
    // The report's captions are set before it prints.
    form->Relatorio->Generate();
    QCOMPARE(form->pplbEmpresa->Caption(), caption);
    QCOMPARE(form->pplbPeriodo->Caption(), form->sPeriodoContabil);
}

void TestErrors::creationFailsWhenQueryFails()
{
    // Without the role, the form's query fails during creation and the exception leaves
    // CreateForm; no list form may be left behind.
    SetRole(false);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    // Restored before the check, so later statements run with rights.
    SetRole(true);
    QVERIFY(ListForms().isEmpty());
}

// The report of the rows, as the JSON dump of its display list: the items of
// one page.
QJsonArray TestErrors::ReportItems(const QList<Row> &rows, int page)
{
    // Inserts the rows straight into the table, opens a list form, generates its report and dumps
    // the document through the JSON device. For an out-of-range page, QJsonArray::at returns an
    // undefined value, so the result is an empty array.
    for (const Row &row : rows)
        Insert(row);
    TFormRef<TF_ProcessarContabilizacaoInconsistencia> form(
        Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    const std::unique_ptr<TppDocument> document = form->Relatorio->Generate();
    const QJsonArray pages = TppJsonDevice::ToJson(*document).object().value("pages").toArray();
    return pages.at(page).toObject().value("items").toArray();
}

namespace {

// Offsets in mm, added to the expected positions, which are given from the left margin and from
// the band's top.
constexpr double MarginLeft = 6.35;
constexpr double HeaderTop = 6.35;

// Every text item with an exactly equal text is returned, so callers can count duplicates.
QList<QJsonObject> TextItems(const QJsonArray &items, const QString &text)
{
    QList<QJsonObject> found;
    for (const QJsonValue &v : items) {
        const QJsonObject o = v.toObject();
        if (o.value("kind").toString() == "text" && o.value("text").toString() == text)
            found << o;
    }
    return found;
}

bool Near(double a, double b)
{
    // Positions match within 0.1 mm.
    return std::abs(a - b) <= 0.1;
}

} // namespace

void TestErrors::reportPositions_data()
{
    // Text, left and top (mm from the left margin and from the band's top;
    // top -1 where the layout gives none), right end for right-aligned boxes
    // (-1: left-aligned), size, italic, band.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("rightEnd");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("band");

    // The title is right-aligned; its right end is the box's left plus its width.
    QTest::newRow("title") << "Relação Inconsistências Contabilização" << 99.748 << 11.377
                           << 99.748 + 97.102 << 14.0 << false << "header";
    QTest::newRow("Empresa:") << "Empresa:" << 0.794 << 20.638 << -1.0 << 9.0 << true << "header";
    QTest::newRow("pplbEmpresa") << "FRIGORíFICO BOA CARNE LTDA" << 15.61 << 20.638 << -1.0 << 9.0
                                 << false << "header";
    QTest::newRow("Período:") << "Período:" << 2.117 << 25.4 << -1.0 << 9.0 << true << "header";
    QTest::newRow("heading Empresa") << "Empresa" << 0.794 << 33.338 << -1.0 << 8.0 << false << "header";
    QTest::newRow("heading Data") << "Data" << 13.229 << 33.338 << -1.0 << 8.0 << false << "header";
    QTest::newRow("heading Chave") << "Chave" << 40.217 << 33.338 << -1.0 << 8.0 << false << "header";
    QTest::newRow("heading Espécie") << "Espécie" << 49.477 << 33.338 << -1.0 << 8.0 << false << "header";
    QTest::newRow("heading Documento") << "Documento" << 86.519 << 33.338 << -1.0 << 8.0 << false << "header";
    QTest::newRow("heading Descrição") << "Descrição" << 107.95 << 33.338 << -1.0 << 8.0 << false << "header";
    QTest::newRow("company code") << "7" << 0.529 << -1.0 << 11.642 << 8.0 << false << "detail";
    QTest::newRow("date") << "15/03/2024" << 13.229 << -1.0 << -1.0 << 8.0 << false << "detail";
    QTest::newRow("key") << "123456" << 30.956 << -1.0 << 48.419 << 8.0 << false << "detail";
    QTest::newRow("kind") << "Entrada" << 49.213 << -1.0 << -1.0 << 8.0 << false << "detail";
    QTest::newRow("document") << "NF 10" << 86.519 << -1.0 << -1.0 << 8.0 << false << "detail";
    QTest::newRow("description") << "Fornecedor sem conta" << 107.95 << -1.0 << -1.0 << 8.0 << false << "detail";
    QTest::newRow("Emissão:") << "Emissão:" << 138.377 << -1.0 << -1.0 << 9.0 << false << "footer";
    QTest::newRow("Pag.:") << "Pag.:" << 178.859 << -1.0 << -1.0 << 9.0 << false << "footer";
    // A left of -1 means only the right end of the page-number box is checked.
    QTest::newRow("page number") << "1" << -1.0 << -1.0 << 196.85 << 9.0 << false << "footer";
}

void TestErrors::reportPositions()
{
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, rightEnd);
    QFETCH(double, size);
    QFETCH(bool, italic);
    QFETCH(QString, band);

    // A single row, so each detail text appears once on the page.
    const QJsonArray items = ReportItems({{7, QDate(2024, 3, 15), 123456, "Entrada", "NF 10", "Fornecedor sem conta"}});
    QList<QJsonObject> found = TextItems(items, text);
    // Items whose y lies within 10 mm above this value count as footer items.
    const double footerTop = 296.863 - 19.05;
    // The page number "1" and the company code "7" are unique on the page;
    // keep the item in the expected band.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const QJsonObject &o) {
                                   const double y = o.value("y").toDouble();
                                   // An item is kept when it lies in the footer zone exactly when
                                   // the expected band is the footer.
                                   return (band == "footer") != (y > footerTop - 10);
                               }),
                found.end());
    QCOMPARE(found.size(), 1);
    const QJsonObject item = found.first();
    const double x = item.value("x").toDouble();
    const double w = item.value("w").toDouble();
    // A negative expected value means that measure is not checked.
    if (left >= 0)
        QVERIFY2(Near(x, MarginLeft + left), qPrintable(QString::number(x)));
    if (rightEnd >= 0) {
        QVERIFY2(Near(x + w, MarginLeft + rightEnd), qPrintable(QString::number(x + w)));
        QCOMPARE(item.value("align").toString(), QString("right"));
    }
    if (top >= 0)
        QVERIFY2(Near(item.value("y").toDouble(), HeaderTop + top), qPrintable(QString::number(item.value("y").toDouble())));
    QCOMPARE(item.value("size").toDouble(), size);
    QCOMPARE(item.value("italic").toBool(), italic);
    QCOMPARE(item.value("font").toString(), QString("Arial"));
    // Only the title is bold.
    QCOMPARE(item.value("bold").toBool(), text.startsWith("Relação"));
    if (band == "footer")
        QVERIFY(item.value("y").toDouble() > footerTop - 10 && item.value("y").toDouble() < footerTop);
    if (band == "detail")
        QVERIFY(Near(item.value("y").toDouble(), HeaderTop + 38.1 + 0.265));
}

void TestErrors::reportDetail()
{
    const QString longText = LongDescription(600);
    const QJsonArray items = ReportItems({
        {1, QDate(2024, 3, 15), 30, "Saída", "NF 30", "Conta de receita inexistente"},
        {2, QDate(2024, 3, 14), 40, "Transferência", "TR 40", longText},
        {1, QDate(2024, 3, 15), 10, "Entrada", "NF 10", "Linha um\n\nLinha três"},
    });

    // The rules across the page: under the title, around the headings, atop the footer.
    QList<double> rules;
    for (const QJsonValue &v : items) {
        const QJsonObject o = v.toObject();
        if (o.value("kind").toString() == "line") {
            // Every rule starts at the left margin and has the same width; their y values are kept
            // in the order they are drawn.
            QVERIFY(Near(o.value("x").toDouble(), MarginLeft));
            QVERIFY(Near(o.value("w").toDouble(), 202.142));
            rules << o.value("y").toDouble();
        }
    }
    // Four rules in all, of which the first three have their positions checked.
    QCOMPARE(rules.size(), 4);
    QVERIFY(Near(rules[0], HeaderTop + 18.256));
    QVERIFY(Near(rules[1], HeaderTop + 32.808));
    QVERIFY(Near(rules[2], HeaderTop + 37.306));

    // The memo lines of the description column, top to bottom.
    QList<QJsonObject> memo;
    for (const QJsonValue &v : items) {
        const QJsonObject o = v.toObject();
        // Text in the description column below the headings, which means the memo lines of every
        // row.
        if (o.value("kind").toString() == "text" && Near(o.value("x").toDouble(), MarginLeft + 107.95)
            && o.value("y").toDouble() > HeaderTop + 38.1)
            memo << o;
    }
    std::sort(memo.begin(), memo.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value("y").toDouble() < b.value("y").toDouble();
    });

    // Rows by date, then by kind within a date.
    auto yOf = [&](const QString &text) {
        const QList<QJsonObject> found = TextItems(items, text);
        // Gives -1 when the text is missing or appears more than once, which makes the ordering
        // check fail.
        return found.size() == 1 ? found.first().value("y").toDouble() : -1.0;
    };
    const double transfer = yOf("Transferência"), entry = yOf("Entrada"), exit = yOf("Saída");
    // Transferência (14 March) comes first, then Entrada before Saída on 15 March.
    QVERIFY(transfer > 0 && entry > transfer && exit > entry);

    // The 600 characters print whole, wrapped at word boundaries within the
    // column, on several lines of the first row; the next row starts below them.
    QStringList longLines;
    double lastLongLine = 0;
    for (const QJsonObject &o : memo) {
        const double y = o.value("y").toDouble();
        // Lines from the first row's top up to the second row's top belong to the long
        // description; the 0.01 tolerance keeps a line placed exactly at a row's top.
        if (y >= transfer - 0.01 && y < entry - 0.01) {
            longLines << o.value("text").toString();
            lastLongLine = y;
            QVERIFY(o.value("w").toDouble() <= 85.461 + 0.01);
        }
    }
    QVERIFY2(longLines.size() >= 4, qPrintable(longLines.join('|')));
    // Joined with spaces and simplified, the wrapped lines must rebuild the whole text, so no word
    // is dropped or cut.
    QCOMPARE(longLines.join(' ').simplified(), longText.simplified());
    QVERIFY(entry > lastLongLine + 2.5);

    // An empty line of a description is kept: the third line prints two
    // line heights below the first (an empty line draws no text).
    QList<double> entryLines;
    QStringList entryTexts;
    for (const QJsonObject &o : memo) {
        const double y = o.value("y").toDouble();
        if (y >= entry - 0.01 && y < exit - 0.01) {
            entryLines << y;
            entryTexts << o.value("text").toString();
        }
    }
    QCOMPARE(entryTexts, QStringList({"Linha um", "Linha três"}));
    // memo[0] and memo[1] are the first two lines of the long description, which wraps onto at
    // least four lines, so their gap is one line height.
    const double lineHeight = memo[1].value("y").toDouble() - memo[0].value("y").toDouble();
    QVERIFY(lineHeight > 2.5 && lineHeight < 4.5);
    QVERIFY(Near(entryLines[1] - entryLines[0], 2 * lineHeight));

    // Footer: the suite's caption, the print date and the page number.
    QCOMPARE(TextItems(items, DateToStr(QDate::currentDate())).size(), 1);
    QCOMPARE(TextItems(items, "Pag.:").size(), 1);
}

void TestErrors::printing_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("printed") << true;
    QTest::newRow("print dialog cancelled") << false;
}

void TestErrors::printing()
{
    QFETCH(bool, accept);
    Insert({1, QDate(2024, 3, 15), 10, "Entrada", "NF 10", "Fornecedor sem conta"});
    // QTemporaryDir removes the PDF and its folder when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    TFormRef<TF_ProcessarContabilizacaoInconsistencia> form(
        Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    form->Show();
    int dialogs = 0;
    // Printing goes to a file, so no printer is needed.
    form->Relatorio->PrinterSetup().PrintToFileName = pdf;
    // Stands in for the print dialog, and its return value decides whether printing goes on.
    form->Relatorio->PrintDialog = [&](QPrinter &, int) {
        ++dialogs;
        return accept;
    };
    // A mouse click on the shown button runs the click handler as a user's click would.
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);

    QCOMPARE(dialogs, 1);
    QCOMPARE(form->Relatorio->DeviceType(), QString("Printer"));
    // The file exists only when the dialog was accepted.
    QCOMPARE(QFileInfo::exists(pdf), accept);
    // Printing or cancelling leaves the form open.
    QVERIFY(form->isVisible());
}

// QTEST_MAIN with the widgets module builds a QApplication, which the dialogs, forms and clipboard
// need.
QTEST_MAIN(TestErrors)
#include "tst_errors.moc"
