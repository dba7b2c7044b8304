// The tool-bar strip of the base forms and of the print form base: the same
// strip in each (names, sizes, positions), the buttons in their order with
// their captions and hints, the client area below the strip, and the public
// member pointers naming those very components.
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Global_Form5.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_Single_Form5.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolBarStrip.h"

#include <QTest>
#include <functional>

namespace {

// Every form is resized to this before being shown, and strip() derives its expected geometry from
// it: the client area is 640 wide and 300 - 53 = 247 high.
constexpr int kWidth = 640;
constexpr int kHeight = 300;

// A form of one of the classes, and its members that must name the strip's
// components ("Panel_ToolBar" -> form->Panel_ToolBar, ...).
struct MadeForm
{
    // Freed by ShownForm's destructor.
    TForm *form = nullptr;
    // Pairs of an expected object name and the member pointer under that name; strip() requires
    // each pointer to be non-null, to carry exactly that name and to lie inside the form.
    QList<QPair<QString, QWidget *>> members;
};
using FormMaker = std::function<MadeForm()>;

// The three members the four classes share; as a template it accepts any form class that has them.
template <class F>
QList<QPair<QString, QWidget *>> stripMembers(F *f)
{
    return {{"Panel_ToolBar", f->Panel_ToolBar}, {"ToolBar1", f->ToolBar1}, {"ClientArea", f->ClientArea}};
}

MadeForm makeGlobal()
{
    auto *f = Application()->CreateForm<TF_Global_Form5>();
    return {f, stripMembers(f)};
}

// Each maker creates its class through Application()->CreateForm and appends that class's own
// buttons to the shared members.
MadeForm makeSingle()
{
    auto *f = Application()->CreateForm<TF_Single_Form5>();
    return {f, stripMembers(f) + QList<QPair<QString, QWidget *>>{{"B_Sair", f->B_Sair}}};
}

MadeForm makeConsult()
{
    auto *f = Application()->CreateForm<TF_Consult_Form5>();
    return {f, stripMembers(f) + QList<QPair<QString, QWidget *>>{{"B_Sair", f->B_Sair},
                                                                  {"ToolButton1", f->ToolButton1},
                                                                  {"B_Localiza", f->B_Localiza},
                                                                  {"b_detalhe", f->b_detalhe},
                                                                  {"b_imprime", f->b_imprime},
                                                                  {"b_grafico", f->b_grafico}}};
}

// The print base lists B_Exportar and B_Envia too, although strip_data expects both hidden.
MadeForm makePrint()
{
    auto *f = Application()->CreateForm<TF_Print_Form5>();
    return {f, stripMembers(f) + QList<QPair<QString, QWidget *>>{{"B_Visualiza", f->B_Visualiza},
                                                                  {"B_Imprime", f->B_Imprime},
                                                                  {"B_Exportar", f->B_Exportar},
                                                                  {"B_Envia", f->B_Envia},
                                                                  {"B_Sair", f->B_Sair},
                                                                  {"ToolButton1", f->ToolButton1}}};
}

// One tool-bar control as the test sees it: "name" for a panel or divider,
// "name|caption|hint" for a button, with "(hidden)" after a hidden one.
QString describe(QWidget *control)
{
    // For a button the result reads like "B_Exportar|E&xportar|Exportar (hidden)"; for a panel it
    // is just "Panel_Separator_1".
    QString text = control->objectName();
    // qobject_cast gives null for panels and dividers, so they keep only their name.
    if (auto *button = qobject_cast<TSpeedButton *>(control))
        text += "|" + button->Caption() + "|" + button->Hint();
    if (control->isHidden())
        text += " (hidden)";
    return text;
}

struct ShownForm
{
    // make() runs in the member initializer, so the form exists before the body resizes it, and
    // the resize comes before Show so the first layout uses 640x300.
    explicit ShownForm(const FormMaker &make) : made(make())
    {
        made.form->resize(kWidth, kHeight);
        made.form->Show();
    }
    // Freeing in the destructor releases the form also when a failed QCOMPARE returns early from
    // strip().
    ~ShownForm() { made.form->Free(); }
    MadeForm made;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry a std::function as test data.
Q_DECLARE_METATYPE(FormMaker)

class tst_framework_toolbar : public QObject
{
    Q_OBJECT
private slots:
    // One row per class; "controls" lists the tool bar's Controls() in order, hidden ones
    // included, as describe() renders them.
    void strip_data()
    {
        QTest::addColumn<FormMaker>("make");
        QTest::addColumn<QStringList>("controls");

        QTest::newRow("TF_Global_Form5") << FormMaker(makeGlobal) << QStringList{"Panel_Separator_1"};
        QTest::newRow("TF_Single_Form5")
            << FormMaker(makeSingle) << QStringList{"Panel_Separator_1", "B_Sair|&Sair|Fechar a tela"};
        QTest::newRow("TF_Consult_Form5")
            << FormMaker(makeConsult)
            << QStringList{"Panel_Separator_1",
                           "B_Sair|&Sair|Fechar a janela",
                           "ToolButton1",
                           "B_Localiza|&Localizar|Localiza um registro",
                           "b_detalhe|&Detalhes|Exibir detalhes do item selecionado",
                           "b_imprime|&Imprime|Imprimir os dados da consulta",
                           "b_grafico|&Gráfico|Exibir o gráfico da consulta (hidden)"};
        QTest::newRow("TF_Print_Form5")
            << FormMaker(makePrint)
            << QStringList{"Panel_Separator_1",
                           "B_Visualiza|&Visualiza|Exibir o relatório em vídeo",
                           "B_Imprime|&Imprime|Imprimir o relatório",
                           "B_Exportar|E&xportar|Exportar (hidden)",
                           "B_Envia|&Envia|Enviar E-mail (hidden)",
                           "B_Sair|&Sair|Fechar a janela",
                           "ToolButton1"};
    }

    // The strip across the top of the form, its parts stacked 5 + 46 + 3
    // pixels inside its 53, the client area filling the rest; the tool bar's
    // controls in order, visible ones side by side from its left end, the
    // buttons with their glyph above the caption.
    void strip()
    {
        QFETCH(FormMaker, make);
        QFETCH(QStringList, controls);
        ShownForm shown(make);
        TForm *form = shown.made.form;

        for (const auto &[name, member] : shown.made.members) {
            QVERIFY2(member, qPrintable(name));
            QCOMPARE(member->objectName(), name);
            QVERIFY2(form->isAncestorOf(member), qPrintable(name));
        }

        auto *strip = form->findChild<TToolBarStrip *>("Panel_ToolBar");
        QVERIFY(strip);
        auto *client = form->findChild<QWidget *>("ClientArea");
        QVERIFY(client);
        // The strip spans the full width from the top, 53 pixels high, and the client area starts
        // right under it at y = 53.
        QCOMPARE(strip->geometry(), QRect(0, 0, kWidth, 53));
        QCOMPARE(client->geometry(), QRect(0, 53, kWidth, kHeight - 53));
        QCOMPARE(strip->findChild<QWidget *>("Panel_TopToolBar")->geometry(), QRect(0, 0, kWidth, 5));
        QCOMPARE(strip->ToolBar()->objectName(), QStringLiteral("ToolBar1"));
        QCOMPARE(strip->ToolBar()->geometry(), QRect(0, 5, kWidth, 46));
        // The bevel occupies the strip's last three rows, from y = 50 to 53.
        QCOMPARE(strip->findChild<QWidget *>("Bevel_Panel")->geometry(), QRect(0, 50, kWidth, 3));

        QStringList seen;
        // Running left edge; hidden controls are skipped without moving it, so visible ones must
        // touch. For the print form: separator at 0, B_Visualiza at 1, B_Imprime at 66, B_Sair at
        // 131, ToolButton1 at 196.
        int x = 0;
        for (QWidget *control : strip->ToolBar()->Controls()) {
            seen << describe(control);
            if (control->isHidden())
                continue;
            QCOMPARE(control->x(), x);
            if (qobject_cast<TSpeedButton *>(control)) {
                auto *button = static_cast<TSpeedButton *>(control);
                // Buttons are 65x42 and sit 2 pixels down inside the 46-pixel tool bar.
                QCOMPARE(control->size(), QSize(65, 42));
                QCOMPARE(control->y(), 2);
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
                // Only buttons with these names must have a glyph; others such as B_Localiza are
                // not checked for one.
                if (QStringList{"B_Visualiza", "B_Imprime", "B_Sair", "B_OK", "B_Cancela"}.contains(button->objectName()))
                    QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            }
            x += control->width();
        }
        // Checked after the loop so that order, captions, hints and hidden markers are compared in
        // one go.
        QCOMPARE(seen, controls);
        const QList<QWidget *> tools = strip->ToolBar()->Controls();
        // The first control in every row is Panel_Separator_1, one pixel wide.
        QCOMPARE(tools.first()->width(), 1);
        // Only the consult and print forms have the ToolButton1 divider; elsewhere findChild
        // returns null and the check is skipped.
        if (QWidget *divider = strip->ToolBar()->findChild<QWidget *>("ToolButton1"))
            QCOMPARE(divider->width(), 8);
    }
};

// QTEST_MAIN sets up the GUI application the forms need to be created and shown.
QTEST_MAIN(tst_framework_toolbar)
#include "tst_framework_toolbar.moc"
