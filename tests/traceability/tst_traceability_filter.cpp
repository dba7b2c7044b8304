// The filter of the traceability form driven as a user drives it, on a small
// demo plant: typing into the fields and leaving them with Tab, F3 and the
// lookup dialog, answering the product warning.
#include "TraceabilityFixture.h"
#include "UserActions.h"

#include "framework/TNumEdit.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/core/UserSettings.h"
#include "platform/db/TQuery.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TcxDateEdit.h"
#include "reports/traceability/TFiltroRastreabilidade.h"
#include "server/demo/DemoShowcase.h"
#include "support/ModalDriver.h"
#include "platform/ui/TFocusMark.h"

#include <QApplication>

namespace showcase = orvex::demo::showcase;

namespace {

const QString Todas = QStringLiteral("<Todas>");
const QString Todos = QStringLiteral("<Todos>");

QStringList LookupKeys();

// Locked: read-only (the date: disabled) on the button face colour, its
// lookup button disabled. Open: writable on the window colour, its button
// enabled.
bool Writable(QWidget *field)
{
    if (qobject_cast<TcxDateEdit *>(field))
        return field->isEnabled();
    return !qobject_cast<QLineEdit *>(field)->isReadOnly();
}

bool Locked(QWidget *field, QWidget *button = nullptr)
{
    return !Writable(field) && ColorOf(field) == clBtnFace() && (!button || !button->isEnabled());
}

bool Open(QWidget *field, QWidget *button = nullptr)
{
    return Writable(field) && ColorOf(field) == clWindow() && (!button || button->isEnabled());
}

// Double-clicks the lookup's row whose first column is key.
void PickInLookup(const QString &key)
{
    TDBGrid *grid = F_PesquisaGlobal5->DBGrid1;
    const int row = int(LookupKeys().indexOf(key));
    QVERIFY(row >= 0);
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

QString Scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QString();
    return q.value(0).toString();
}

QStringList Column(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    QStringList values;
    if (!q.exec(sql))
        return values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The values of the first column of the lookup's rows, as shown.
QStringList LookupKeys()
{
    QStringList keys;
    TQuery &q = *F_PesquisaGlobal5->Query;
    q.FetchAll();
    for (int row = 0; row < q.FetchedCount(); ++row)
        keys << q.Value(row, 0).toString();
    return keys;
}

} // namespace

class TstTraceabilityFilter : public QObject
{
    Q_OBJECT

    TraceabilityFixture fx;
    QString orderDescription;

private slots:
    void initTestCase()
    {
        QVERIFY(fx.Start());
        orderDescription = Scalar(fx.Host(), "select descricao from orvex_pcp.tabela_pcp where id_tabela_pcp = 1001");
        QVERIFY(!orderDescription.isEmpty());
    }
    void cleanupTestCase() { fx.Stop(); }
    void cleanup() { QCOMPARE(fx.TakeErrors(), QStringList()); }

    void shownForTheSessionsCompany()
    {
        auto form = TraceabilityFixture::ShowForm();
        QCOMPARE(form->cmbEmpresa->currentText(), QStringLiteral(" 01 - FRIGORÍFICO BOI DOURADO LTDA"));
        QCOMPARE(form->EmpresaSelecionada(), 1.0);
        QCOMPARE(form->edtProduto->Text(), QStringLiteral("0"));
        QCOMPARE(form->edtOP->Value(), 0.0);
        QVERIFY(form->edtDataProducao->Text().isEmpty());
        for (QWidget *field : {(QWidget *)form->edtEtiqueta, (QWidget *)form->edtOP, (QWidget *)form->edtProduto,
                               (QWidget *)form->edtDataProducao})
            QVERIFY(Open(field));
        QCOMPARE(form->lblOP->Caption(), Todas);
        QCOMPARE(form->lblProduto->Caption(), Todos);
    }

    // The field with the focus is marked in the highlight colour, from the
    // first one when the form opens, and the mark follows Tab.
    void focusedFieldIsMarked()
    {
        auto form = TraceabilityFixture::ShowForm();
        auto *mark = form->ClientArea->findChild<TFocusMark *>();
        QVERIFY(mark);
        form->cmbEmpresa->setFocus(Qt::TabFocusReason);
        const auto markedAround = [&](QWidget *field) {
            if (mark->Marked() != field || !mark->isVisible())
                return false;
            const QRect at(field->mapTo(form->ClientArea, QPoint(0, 0)), field->size());
            if (mark->geometry() != at.adjusted(-TFocusMark::Width, -TFocusMark::Width, TFocusMark::Width,
                                                TFocusMark::Width))
                return false;
            // Drawn on screen just outside the field's left edge.
            const QImage shot = form->grab().toImage();
            const QPoint outside = field->mapTo(form.get(), QPoint(-1, field->height() / 2));
            return shot.pixelColor(outside * shot.devicePixelRatio())
                   == mark->palette().color(QPalette::Active, QPalette::Highlight);
        };
        QTRY_VERIFY(markedAround(form->cmbEmpresa));
        QTest::keyClick(form->cmbEmpresa, Qt::Key_Tab);
        QTRY_VERIFY(markedAround(form->edtEtiqueta));
        QTest::keyClick(form->edtEtiqueta, Qt::Key_Tab);
        QTRY_VERIFY(markedAround(form->edtOP));
        // A click on a field still reaches it through the mark.
        QTest::mouseClick(form->edtProduto, Qt::LeftButton);
        QTRY_VERIFY(markedAround(form->edtProduto));
    }

    // Emptying the field that set the mode and pressing Tab goes on to the
    // next field: the fields it no longer locks open before the focus moves.
    void tabAfterEmptyingTheModeFieldGoesOn()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtEtiqueta, QString::fromLatin1(showcase::kRichLabel));
        QVERIFY(Locked(form->edtOP, form->btnOp));
        User::TypeInto(form->edtEtiqueta, QString());
        QTest::keyClick(form->edtEtiqueta, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->edtOP);
        for (QWidget *field : {(QWidget *)form->edtEtiqueta, (QWidget *)form->edtOP, (QWidget *)form->edtProduto})
            QVERIFY2(Open(field), qPrintable(field->objectName()));
        // A product that is not registered still sets no mode before its check.
        ModalDriver dialogs;
        dialogs.Press("OK");
        User::Fill(form->edtProduto, "99999999");
        QVERIFY(dialogs.WaitAllDone());
        QVERIFY(Open(form->edtEtiqueta));
        QVERIFY(Open(form->edtOP, form->btnOp));
    }

    // A session company the user may not report on is said plainly when the
    // form opens, and the report is of a company the user may see (the one
    // chosen last, else the first of the list).
    void sessionsCompanyNotInTheList()
    {
        OpenUserSettings()->remove("rastreabilidade/empresa");
        QVERIFY(TraceabilityFixture::Exec(fx.Host(), "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(9); END;"));
        ModalDriver dialogs;
        dialogs.Press("OK");
        auto form = TraceabilityFixture::ShowForm();
        QVERIFY(dialogs.WaitAllDone());
        QVERIFY(TraceabilityFixture::Exec(fx.Host(), "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;"));
        QCOMPARE(dialogs.Seen().value(0).text,
                 QStringLiteral("A empresa 9 da sessão não está entre as empresas que este usuário pode consultar. "
                                "O relatório será da empresa  01 - FRIGORÍFICO BOI DOURADO LTDA."));
        QCOMPARE(form->cmbEmpresa->currentText(), QStringLiteral(" 01 - FRIGORÍFICO BOI DOURADO LTDA"));
        QCOMPARE(form->EmpresaSelecionada(), 1.0);
    }

    // After a warning the focus is in the field the warning is about; after
    // a preview, back in the field the user was in.
    void focusAfterWarningsAndPreview_data()
    {
        QTest::addColumn<QString>("field");     // filled and left with Tab
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");   // "" : the preview runs
        QTest::addColumn<QString>("focus");
        QTest::newRow("date missing") << "edtEtiqueta" << "" << "Atenção! É Necessário informar a Data de Produção!"
                                      << "edtDataProducao";
        QTest::newRow("no data") << "edtEtiqueta" << "999999999999"
                                 << "Atenção! Não foi localizado dados para a impressão do Relatório!" << "edtEtiqueta";
        QTest::newRow("product not registered") << "edtProduto" << "99999999" << "Produto não cadastrado no Sistema!"
                                                << "edtProduto";
        QTest::newRow("after the preview") << "edtOP" << "1001" << "" << "edtProduto";
    }
    void focusAfterWarningsAndPreview()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        fx.CapturePreviews();
        auto form = TraceabilityFixture::ShowForm();
        ModalDriver dialogs;
        if (!warning.isEmpty())
            dialogs.Press("OK");
        User::Fill(form->findChild<QWidget *>(field), value);
        if (field != "edtProduto")
            User::Click(form->B_Visualiza);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(dialogs.Seen().value(0).text, warning);
        QCOMPARE(fx.TakePreviews().size(), warning.isEmpty() ? 1 : 0);
        QWidget *expected = form->findChild<QWidget *>(focus);
        QTRY_VERIFY2(expected->hasFocus() || expected->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"));
    }

    // Tab passes the locked fields by.
    void tabSkipsLockedFields()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtEtiqueta, showcase::kRichLabel);   // locks order, product and date
        QVERIFY(Locked(form->edtOP, form->btnOp));
        QTRY_VERIFY(!form->edtOP->hasFocus());
        form->edtEtiqueta->setFocus();
        QTRY_VERIFY(form->edtEtiqueta->hasFocus());
        QTest::keyClick(form->edtEtiqueta, Qt::Key_Tab);
        for (QWidget *locked : {(QWidget *)form->edtOP, (QWidget *)form->edtProduto, (QWidget *)form->edtDataProducao})
            QVERIFY2(!locked->hasFocus() && !locked->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(locked->objectName()));
    }

    // The report's name with its key, for the file it is saved to.
    void documentName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("order");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::newRow("label") << " 100000000001 " << 0.0 << "" << "" << "Rastreabilidade Etiqueta 100000000001";
        QTest::newRow("order") << "" << 1001.0 << "10007" << "" << "Rastreabilidade OP 1001";
        QTest::newRow("product and date") << "" << 0.0 << "10007" << "14/03/2024"
                                          << "Rastreabilidade Produto 10007 14-03-2024";
        QTest::newRow("date") << "" << 0.0 << "" << "14/03/2024" << "Rastreabilidade 14-03-2024";
        QTest::newRow("whole company") << "" << 0.0 << "" << "" << "Rastreabilidade";
    }
    void documentName()
    {
        QFETCH(QString, label);
        QFETCH(double, order);
        QFETCH(QString, product);
        QFETCH(QString, date);
        QFETCH(QString, name);
        TFiltroRastreabilidade filtro;
        filtro.etiqueta = label;
        filtro.ordem = order;
        filtro.produto = product;
        filtro.data = date;
        QCOMPARE(filtro.NomeDocumento(), name);
    }

    // The size of a whole-company run said before it starts: the pages
    // guessed from the count of order items, to two significant digits,
    // written as the user reads numbers.
    void wholeCompanyEstimate_data()
    {
        QTest::addColumn<qint64>("items");
        QTest::addColumn<qint64>("pages");
        QTest::addColumn<QString>("question");
        QTest::newRow("two-million-box demo: 4,882 pages") << qint64(8812) << qint64(4900)
            << "O relatório de toda a empresa terá cerca de 4.900 páginas. Continuar?";
        QTest::newRow("200,000-box demo: 446 pages") << qint64(841) << qint64(470)
            << "O relatório de toda a empresa terá cerca de 470 páginas. Continuar?";
        QTest::newRow("small") << qint64(20) << qint64(11)
            << "O relatório de toda a empresa terá cerca de 11 páginas. Continuar?";
        QTest::newRow("no items: one page") << qint64(0) << qint64(1)
            << "O relatório de toda a empresa terá cerca de 1 páginas. Continuar?";
        QTest::newRow("rounds up at half") << qint64(180000) << qint64(100000)
            << "O relatório de toda a empresa terá cerca de 100.000 páginas. Continuar?";
    }
    void wholeCompanyEstimate()
    {
        QFETCH(qint64, items);
        QFETCH(qint64, pages);
        QFETCH(QString, question);
        QCOMPARE(TFiltroRastreabilidade::PaginasEstimadas(items), pages);
        QCOMPARE(TFiltroRastreabilidade::PerguntaEmpresaInteira(pages), question);
        TFiltroRastreabilidade filtro;
        filtro.produto = "";
        QVERIFY(filtro.EmpresaInteira());
        filtro.produto = "0";   // asks for a date first
        QVERIFY(!filtro.EmpresaInteira());
    }

    // Filling one field and leaving it sets its mode; emptying the field
    // that set the mode and leaving it opens every field again.
    void modes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("empty");      // what the user types to leave the mode
        QTest::addColumn<QString>("locked");     // fields locked in the mode: L O P D
        QTest::addColumn<QString>("lblOP");      // "" : the order's description
        QTest::addColumn<QString>("lblProduto"); // "" : the product's description

        QTest::newRow("label") << "edtEtiqueta" << showcase::kRichLabel << "" << "OPD" << Todas << Todos;
        QTest::newRow("order") << "edtOP" << "1001" << "0" << "LD" << "" << Todos;
        QTest::newRow("product") << "edtProduto" << showcase::kProductCode << "0" << "LO" << Todas << "";
        QTest::newRow("product emptied") << "edtProduto" << showcase::kProductCode << "" << "LO" << Todas << "";
        QTest::newRow("date") << "edtDataProducao" << "14/03/2024" << "" << "LOP" << Todas << Todos;
    }

    void modes()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, empty);
        QFETCH(QString, locked);
        QFETCH(QString, lblOP);
        QFETCH(QString, lblProduto);
        auto form = TraceabilityFixture::ShowForm();
        auto *target = form->findChild<QWidget *>(field);
        QVERIFY(target);
        User::Fill(target, value);

        struct
        {
            char code;
            QWidget *field;
            QWidget *button;
        } fields[] = {{'L', form->edtEtiqueta, nullptr},
                      {'O', form->edtOP, form->btnOp},
                      {'P', form->edtProduto, form->btnProduto},
                      {'D', form->edtDataProducao, nullptr}};
        for (const auto &f : fields) {
            const bool shouldLock = locked.contains(QLatin1Char(f.code));
            QVERIFY2(shouldLock ? Locked(f.field, f.button) : Open(f.field, f.button),
                     qPrintable(f.field->objectName()));
            // A locked field is emptied (the date is only disabled in label mode).
            if (shouldLock && !(f.code == 'D' && field == "edtEtiqueta")) {
                if (f.field == form->edtOP)
                    QCOMPARE(form->edtOP->Value(), 0.0);
                else
                    QVERIFY2(qobject_cast<QLineEdit *>(f.field)->text().isEmpty(), qPrintable(f.field->objectName()));
            }
        }
        QCOMPARE(form->lblOP->Caption(), lblOP.isEmpty() ? orderDescription : lblOP);
        QCOMPARE(form->lblProduto->Caption(),
                 lblProduto.isEmpty() ? QString::fromUtf8(showcase::kProductDescription) : lblProduto);

        User::Fill(target, empty);
        for (const auto &f : fields)
            QVERIFY2(Open(f.field, f.button), qPrintable(f.field->objectName()));
    }

    // An order that does not exist, or is another company's, never keeps the
    // previous order's description beside its number: the caption says it is
    // not registered, no message box opens, the order mode still holds.
    void orderNotRegistered_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("another company's") << QString::number(showcase::kOtherCompanyOrder);
        QTest::newRow("none such") << QStringLiteral("99999");
    }
    void orderNotRegistered()
    {
        QFETCH(QString, order);
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtOP, "1001");
        QCOMPARE(form->lblOP->Caption(), orderDescription);
        User::Fill(form->edtOP, order);
        QCOMPARE(form->lblOP->Caption(), QStringLiteral("Ordem não cadastrada"));
        QVERIFY(Locked(form->edtEtiqueta));   // still the order mode
        User::Fill(form->edtOP, "1001");
        QCOMPARE(form->lblOP->Caption(), orderDescription);
        User::Fill(form->edtOP, "0");
        QCOMPARE(form->lblOP->Caption(), Todas);
    }

    // A product that is not registered (or not an item of the chosen order):
    // the warning, the product back to "0" and "<Todos>", and no new mode
    // until the next field is left.
    void productNotRegistered_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("product");
        QTest::newRow("unknown code") << "" << "99999999";
        QTest::newRow("not an item of the order") << "1001" << showcase::kProductCode;
    }

    void productNotRegistered()
    {
        QFETCH(QString, order);
        QFETCH(QString, product);
        auto form = TraceabilityFixture::ShowForm();
        if (order.isEmpty()) {
            // A registered product first: the product mode locks label and order.
            User::Fill(form->edtProduto, showcase::kProductCode);
            QVERIFY(Locked(form->edtOP, form->btnOp));
        } else {
            User::Fill(form->edtOP, order);
        }

        ModalDriver dialogs;
        dialogs.Press("OK");
        User::Fill(form->edtProduto, product);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(dialogs.Seen().value(0).text, QStringLiteral("Produto não cadastrado no Sistema!"));
        QCOMPARE(dialogs.Seen().value(0).title, QStringLiteral("Warning"));
        QTRY_VERIFY(form->edtProduto->hasFocus());   // back in the field the warning names
        QCOMPARE(form->edtProduto->Text(), QStringLiteral("0"));
        QCOMPARE(form->lblProduto->Caption(), Todos);
        if (order.isEmpty()) {
            // The mode was not recomputed: the order stays locked until the
            // next field is left.
            QVERIFY(Locked(form->edtOP, form->btnOp));
            User::Fill(form->edtDataProducao, "");
            QVERIFY(Open(form->edtOP, form->btnOp));
        }
    }

    // F3 in the order field: the company's orders that have a production
    // line, newest first; the one picked is checked and sets the mode at once.
    void orderLookup()
    {
        auto form = TraceabilityFixture::ShowForm();
        const QStringList expected = Column(
            fx.Host(), "select t.id_tabela_pcp from orvex_pcp.tabela_pcp t where t.codigo_empresa = 1 "
                       "and t.id_linha_producao is not null order by t.data_programacao desc, t.id_tabela_pcp");
        QVERIFY(expected.contains("1001"));

        QStringList shown;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            QCOMPARE(w, static_cast<QWidget *>(F_PesquisaGlobal5.data()));
            shown = LookupKeys();
            PickInLookup("1001");
        });
        QTest::mouseClick(form->edtOP, Qt::LeftButton);
        QTest::keyClick(form->edtOP, Qt::Key_F3);
        QVERIFY(dialogs.WaitAllDone());

        QStringList sortedShown = shown, sortedExpected = expected;
        sortedShown.sort();
        sortedExpected.sort();
        QCOMPARE(sortedShown, sortedExpected);
        QVERIFY(!shown.contains(QString::number(showcase::kOtherCompanyOrder)));
        QCOMPARE(form->edtOP->Value(), 1001.0);
        QCOMPARE(form->lblOP->Caption(), orderDescription);
        // The order mode, without leaving the field.
        QVERIFY(Locked(form->edtEtiqueta));
        QVERIFY(Locked(form->edtDataProducao));
    }

    // F3 in the product field with an order: only that order's products; a
    // cancelled lookup changes nothing.
    void productLookupOfTheOrder()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtOP, "1001");
        const QStringList expected = Column(
            fx.Host(), "select distinct pr.codigo_produto from orvex_ven.produto pr join orvex_pcp.item_tabela_pcp i "
                       "on i.sequencial_produto = pr.sequencial_produto where i.id_tabela_pcp = 1001");
        QVERIFY(!expected.isEmpty());

        QStringList shown;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *) {
            shown = LookupKeys();
            QTest::mouseClick(F_PesquisaGlobal5->B_Cancela, Qt::LeftButton);
        });
        QTest::mouseClick(form->edtProduto, Qt::LeftButton);
        QTest::keyClick(form->edtProduto, Qt::Key_F3);
        QVERIFY(dialogs.WaitAllDone());
        shown.sort();
        QStringList sortedExpected = expected;
        sortedExpected.sort();
        QCOMPARE(shown, sortedExpected);
        QCOMPARE(form->edtProduto->Text(), QStringLiteral("0"));
        QCOMPARE(form->lblProduto->Caption(), Todos);

        // Picked: the product goes into the field and is checked at once.
        ModalDriver pick;
        pick.Then([&](QWidget *) { PickInLookup(expected.first()); });
        form->btnProduto->Click();
        QVERIFY(pick.WaitAllDone());
        QCOMPARE(form->edtProduto->Text(), expected.first());
        QCOMPARE(form->lblProduto->Caption(),
                 Scalar(fx.Host(), "select descricao from orvex_ven.produto where codigo_produto = '"
                                       + expected.first() + "'"));
    }

    // F3 in a locked field opens nothing (a modal window here would fail the test).
    void f3InALockedFieldDoesNothing()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtEtiqueta, showcase::kRichLabel);
        for (QWidget *field : {(QWidget *)form->edtOP, (QWidget *)form->edtProduto}) {
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_F3);
        }
        QVERIFY(!form->btnOp->isEnabled());
        QVERIFY(!form->btnProduto->isEnabled());
    }
};

QTEST_MAIN(TstTraceabilityFilter)
#include "tst_traceability_filter.moc"
