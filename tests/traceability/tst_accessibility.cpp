// The filter form and the recall form read by a screen reader: every control
// a user can reach has an accessible name (a field its caption's, through
// QLabel::setBuddy; an icon-only button its own), and a test finds each
// field by that name as assistive technology does.
#include "TraceabilityFixture.h"
#include "reports/recall/TF_RRecolhimentoItemProduzido.h"

#include <QAccessible>
#include <QWidget>

class TstAccessibility : public QObject
{
    Q_OBJECT

    TraceabilityFixture fx;

    struct Control
    {
        QString name;
        QString object; // the widget's object name, or its class
    };

    static bool IsControl(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
        }
    }

    // What a screen reader says a control is: the label it is labelled by
    // (a caption whose buddy it is), else its own name. On Linux a combo
    // box's name is its current text, its caption comes as the relation.
    static QString Spoken(QAccessibleInterface *iface)
    {
        const auto labels = iface->relations(QAccessible::Label);
        for (const auto &relation : labels)
            if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty())
                return relation.first->text(QAccessible::Name).trimmed();
        return iface->text(QAccessible::Name).trimmed();
    }

    // The visible controls under iface, as QAccessible gives them.
    static void Walk(QAccessibleInterface *iface, QList<Control> &controls, int depth = 0)
    {
        if (!iface || !iface->isValid() || depth > 40 || iface->state().invisible)
            return;
        if (IsControl(iface->role())) {
            QObject *object = iface->object();
            const QString objectName = !object                       ? QStringLiteral("?")
                                       : object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                                        : object->objectName();
            controls.append({Spoken(iface), objectName});
        }
        for (int i = 0; i < iface->childCount(); ++i)
            Walk(iface->child(i), controls, depth + 1);
    }

    static QList<Control> Controls(QWidget *form)
    {
        QList<Control> controls;
        Walk(QAccessible::queryAccessibleInterface(form), controls);
        return controls;
    }

    static QStringList Nameless(const QList<Control> &controls)
    {
        QStringList nameless;
        for (const Control &c : controls)
            if (c.name.isEmpty())
                nameless << c.object;
        return nameless;
    }

    // The object a screen reader reaches under an accessible name.
    static QString ObjectNamed(const QList<Control> &controls, const QString &name)
    {
        for (const Control &c : controls)
            if (c.name == name)
                return c.object;
        return QString();
    }

    struct RecallFree
    {
        void operator()(TF_RRecolhimentoItemProduzido *f) const { f->Free(); }
    };

private slots:
    void initTestCase() { QVERIFY(fx.Start()); }
    void cleanupTestCase() { fx.Stop(); }

    void filterFormControlsAreNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("object");
        QTest::newRow("company") << "Empresa" << "cmbEmpresa";
        QTest::newRow("label") << "Etiqueta" << "edtEtiqueta";
        QTest::newRow("order") << "Ordem Produção" << "edtOP";
        QTest::newRow("order lookup") << "Pesquisar ordens de produção" << "btnOp";
        QTest::newRow("product") << "Produto" << "edtProduto";
        QTest::newRow("product lookup") << "Pesquisar produtos" << "btnProduto";
        QTest::newRow("date") << "Data Produção" << "edtDataProducao";
    }
    void filterFormControlsAreNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, object);
        TraceabilityFixture::Form form = TraceabilityFixture::ShowForm();
        const QList<Control> controls = Controls(form.get());
        QVERIFY(controls.size() >= 7);
        QVERIFY2(Nameless(controls).isEmpty(), qPrintable(Nameless(controls).join(QStringLiteral(", "))));
        QCOMPARE(ObjectNamed(controls, name), object);
    }

    void recallFormControlsAreNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("object");
        QTest::newRow("company") << "Empresa" << "cmbEmpresa";
        QTest::newRow("start") << "Início" << "cmbInicio";
        QTest::newRow("key") << "Chave" << "edtChave";
        QTest::newRow("from") << "Abate de / até" << "edtDataInicial";
        QTest::newRow("to") << "Abate até" << "edtDataFinal";
        QTest::newRow("invoice") << "Nota de Entrada / Série" << "edtNota";
        QTest::newRow("series") << "Série" << "edtSerie";
    }
    void recallFormControlsAreNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, object);
        std::unique_ptr<TF_RRecolhimentoItemProduzido, RecallFree> form(
            Application()->CreateForm<TF_RRecolhimentoItemProduzido>(nullptr));
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QList<Control> controls = Controls(form.get());
        QVERIFY(controls.size() >= 7);
        QVERIFY2(Nameless(controls).isEmpty(), qPrintable(Nameless(controls).join(QStringLiteral(", "))));
        QCOMPARE(ObjectNamed(controls, name), object);
    }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
