// The base forms: Enter as Tab, Esc and Alt+S through B_Sair, ordering a
// grid by a clicked title.
#include "framework/StatementMarkers.h"
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Single_Form5.h"
#include "platform/core/Exception.h"
#include "platform/core/TStrings.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridSite.h"
#include "support/MemoryDatabase.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A consultation screen over a small table: an edit, a grid ordered by its
// titles, a memo, a pack grid and a last edit.
class TF_ConsultaTeste : public TF_Consult_Form5
{
public:
    TF_ConsultaTeste()
    {
        setObjectName("F_ConsultaTeste");
        auto *layout = new QVBoxLayout(ClientArea);
        edtNome = new TEdit("edtNome", ClientArea);
        layout->addWidget(edtNome);
        Query = new TQuery(this);
        Query->SetDatabaseName("Data_Base");
        Query->SQL().Add("select codigo CODIGO, nome NOME, peso PESO from produto");
        DBGrid1 = new TDBGrid("DBGrid1", ClientArea);
        DBGrid1->SetQuery(Query);
        DBGrid1->OnTitleClick = [this](const TColumn &column) { CliqueTitulo(column); };
        layout->addWidget(DBGrid1);
        Memo1 = new TMemo("Memo1", ClientArea);
        layout->addWidget(Memo1);
        cxGrid1 = new TcxGrid("cxGrid1", ClientArea);
        cxGrid1->AddColumn("colNome", "Nome", "NOME");
        cxGrid1->SetQuery(Query);
        layout->addWidget(cxGrid1);
        edtUltimo = new TEdit("edtUltimo", ClientArea);
        layout->addWidget(edtUltimo);
        resize(500, 500);
    }
    TEdit *edtNome;
    TQuery *Query;
    TDBGrid *DBGrid1;
    TMemo *Memo1;
    TcxGrid *cxGrid1;
    TEdit *edtUltimo;
};

struct Products
{
    Products()
    {
        db.Exec("create table produto (codigo text, nome text, peso real)");
        db.Exec("insert into produto values ('B', 'Alcatra', 3)");
        db.Exec("insert into produto values ('A', 'Picanha', 1)");
        db.Exec("insert into produto values ('C', 'Cupim', 2)");
    }
    MemoryDatabase db;
};

struct ShownForm
{
    ShownForm()
    {
        form = Application()->CreateForm<TF_ConsultaTeste>();
        form->Query->Open();
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    ~ShownForm() { form->Free(); }
    TF_ConsultaTeste *form;
};

QStringList linesOf(const TStrings &sql)
{
    return sql.Lines();
}

} // namespace

class tst_framework_forms : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Application()->OnException = nullptr; }

    // Enter in an edit moves to the next control and types nothing; in a
    // grid it moves the selected column (wrapping) and keeps the focus and
    // the row; in a memo it types a line break; in the pack grid's site it
    // is left to the grid.
    void enterAsTab()
    {
        Products data;
        ShownForm shown;
        TF_ConsultaTeste *form = shown.form;

        form->edtNome->setFocus();
        form->edtNome->setText("abc");
        QTest::keyClick(form->edtNome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->DBGrid1);
        QCOMPARE(form->edtNome->text(), QStringLiteral("abc"));

        form->Query->SetRecNo(2);
        QCOMPARE(form->DBGrid1->SelectedIndex(), 0);
        QList<int> columns;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(form->DBGrid1, Qt::Key_Return);
            columns << form->DBGrid1->SelectedIndex();
        }
        QCOMPARE(columns, QList<int>({1, 2, 0}));
        QCOMPARE(QApplication::focusWidget(), form->DBGrid1);
        QCOMPARE(form->Query->RecNo(), 2);

        form->Memo1->setFocus();
        QTest::keyClicks(form->Memo1, "x");
        QTest::keyClick(form->Memo1, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClicks(form->Memo1, "y");
        QCOMPARE(form->Memo1->Text(), QStringLiteral("x\ny"));
        QCOMPARE(QApplication::focusWidget(), form->Memo1);

        form->cxGrid1->Site()->setFocus();
        QTest::keyClick(form->cxGrid1->Site(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->cxGrid1->Site());
    }

    // A second window of the same form shown non-modally, centred as the
    // first, is placed down and right of it so that both can be seen.
    void secondWindowBesideTheFirst()
    {
        Products data;
        ShownForm first;
        ShownForm second;
        const QPoint a = first.form->frameGeometry().topLeft();
        const QPoint b = second.form->frameGeometry().topLeft();
        QVERIFY2((b - a).manhattanLength() >= 32,
                 qPrintable(QString("%1,%2 %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y())));
    }

    // Esc runs the pop-up menu item Sair1, which clicks B_Sair with whatever
    // handler it has at that moment; Alt+S clicks B_Sair; the base handler
    // closes the form.
    void escapeAndAltS()
    {
        Products data;
        ShownForm shown;
        TF_ConsultaTeste *form = shown.form;
        QStringList clicks;
        form->B_Sair->OnClick = [&](QObject *sender) { clicks << sender->objectName(); };
        form->edtNome->setFocus();
        QTest::keyClick(form->edtNome, Qt::Key_Escape);
        form->DBGrid1->setFocus();
        QTest::keyClick(form->DBGrid1, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(clicks, QStringList({"B_Sair", "B_Sair"}));
        QVERIFY(form->isVisible());

        form->B_Sair->OnClick = [form](QObject *s) { form->B_SairClick(s); };
        QTest::keyClick(form->DBGrid1, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // The marker rules of ordering by a title, on the statement alone.
    void titleOrderLines_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("after");
        const QString w = kWhereMarker, o = kOrderByMarker;
        QTest::newRow("no marker") << QStringList{"select * from t"} << "NOME"
                                   << QStringList{"select * from t", w, o, "ORDER BY \"NOME\""};
        QTest::newRow("marker and order line replaced")
            << QStringList{"select * from t", w, "WHERE x = 1", o, "ORDER BY \"A\""} << "B"
            << QStringList{"select * from t", w, "WHERE x = 1", o, "ORDER BY \"B\""};
        QTest::newRow("last marker wins")
            << QStringList{"select 1", "  " + o + " old", "x", o, "ORDER BY \"A\""} << "B"
            << QStringList{"select 1", "  " + o + " old", "x", o, "ORDER BY \"B\""};
        QTest::newRow("marker on line 0 is no marker")
            << QStringList{o, "select * from t"} << "A"
            << QStringList{o, "select * from t", w, o, "ORDER BY \"A\""};
        QTest::newRow("quotes doubled") << QStringList{"select 1"} << "peso\"kg"
                                        << QStringList{"select 1", w, o, "ORDER BY \"peso\"\"kg\""};
    }
    void titleOrderLines()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, field);
        QFETCH(QStringList, after);
        TStrings sql(before);
        ApplyTitleOrder(sql, field);
        QCOMPARE(linesOf(sql), after);
    }

    // Clicking titles reorders the grid's rows; two clicks leave one WHERE
    // marker, one ORDER BY marker and one order line, for the last column
    // (named by its field name).
    void titleClicksReorderTheGrid()
    {
        Products data;
        ShownForm shown;
        TF_ConsultaTeste *form = shown.form;
        QHeaderView *header = form->DBGrid1->horizontalHeader();
        auto clickTitle = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, 5));
        };
        clickTitle(0);
        clickTitle(2);
        QCOMPARE(linesOf(form->Query->SQL()),
                 QStringList({"select codigo CODIGO, nome NOME, peso PESO from produto", kWhereMarker,
                              kOrderByMarker, "ORDER BY \"PESO\""}));
        QVERIFY(form->Query->Active());
        QCOMPARE(form->Query->FieldByName("NOME").AsString(), QStringLiteral("Picanha"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // When the database rejects the order, the error reaches the exception
    // handler, the cursor is restored, the new lines stay and the query
    // stays closed.
    void titleClickFailure()
    {
        Products data;
        ShownForm shown;
        TF_ConsultaTeste *form = shown.form;
        QStringList errors;
        Application()->OnException = [&](QObject *, const std::exception &e) { errors << e.what(); };
        form->Query->SQL().Clear();
        form->Query->SQL().Add("select codigo CODIGO from produto");
        form->Query->Open();
        data.db.Exec("drop table produto");
        QHeaderView *header = form->DBGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(errors.size(), 1);
        QVERIFY(!form->Query->Active());
        QCOMPARE(linesOf(form->Query->SQL()).mid(1),
                 QStringList({kWhereMarker, kOrderByMarker, "ORDER BY \"CODIGO\""}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(tst_framework_forms)
#include "tst_framework_forms.moc"
