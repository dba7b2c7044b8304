// The report form and the preview window in the module's other languages,
// and a production date the form refuses, driven as a user drives them.
#include "TraceabilityFixture.h"
#include "UserActions.h"

#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "framework/TPreviewSidePanel.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/TLabel.h"
#include "support/PreviewDriving.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TcxDateEdit.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "server/demo/DemoShowcase.h"
#include "session/TDataModule_Library.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace showcase = orvex::demo::showcase;

namespace {

// Every text a user sees or hovers on the visible widgets under root:
// captions, labels, tool tips and list items.
QStringList TextsUnder(QWidget *root)
{
    QStringList texts;
    const auto add = [&texts](QWidget *w) {
        if (!w->isVisible())
            return;
        if (!w->toolTip().isEmpty())
            texts << w->toolTip();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts << b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            texts << l->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
    };
    add(root);
    for (QWidget *w : root->findChildren<QWidget *>())
        add(w);
    texts.removeAll(QString());
    return texts;
}

// Texts with a letter of Portuguese (accents, cedilla) or a word of the
// module's Portuguese captions.
QStringList Portuguese(const QStringList &texts)
{
    static const QRegularExpression words(
        QStringLiteral("[À-ÿ]|\\b(Sair|Imprime|Imprimir|Visualiza|Envia|Exibir|Fechar|relat|janela|P[aá]gina|"
                       "Pagina|Primeira|Pr[oó]xima|anterior|Ir para|Largura|Inteira|Tamanho|Salvar|Localizar)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString &t : texts)
        if (words.match(t).hasMatch())
            found << t;
    return found;
}

} // namespace

class TstTraceabilityLanguage : public QObject
{
    Q_OBJECT

    TraceabilityFixture fx;

    static TsiLangDispatcher *Dispatcher() { return DataModule_Library->siLangDispatcher_Main; }

private slots:
    void initTestCase() { QVERIFY(fx.Start()); }
    void cleanupTestCase() { fx.Stop(); }
    void cleanup()
    {
        Dispatcher()->SetActiveLanguage(1);
        SetPreviewWindowFactory({});
        QVERIFY2(fx.TakeErrors().isEmpty(), "unexpected errors");
    }

    // In English nothing Portuguese is left on the report form's tool bar or
    // on the preview window's (captions, hints, zoom list, pop-up menu), and
    // Alt+X, the accelerator of "E&xit", closes both windows.
    void englishToolBars()
    {
        Dispatcher()->SetActiveLanguage(3);
        auto form = TraceabilityFixture::ShowForm();
        const QStringList formTexts = TextsUnder(form->ToolBar1);
        QVERIFY(formTexts.contains(QStringLiteral("&View")));
        QVERIFY(formTexts.contains(QStringLiteral("E&xit")));
        QCOMPARE(Portuguese(formTexts), QStringList());

        QStringList previewTexts;
        QString previewTitle;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            auto *preview = qobject_cast<TF_Preview *>(w);
            QVERIFY(preview);
            previewTitle = preview->windowTitle();
            previewTexts = TextsUnder(preview->ToolBar1);
            for (QAction *item : preview->PopupMenu1->Items())
                previewTexts << item->text();
            QVERIFY(QTest::qWaitForWindowActive(preview));
            QTest::keyClick(preview->NumEdit1, Qt::Key_X, Qt::AltModifier);
        });
        User::Fill(form->edtOP, QString::number(showcase::kOrder));
        User::Click(form->B_Visualiza);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(previewTitle, QStringLiteral("Preview"));
        QVERIFY(previewTexts.contains(QStringLiteral("E&xit")));
        QVERIFY(previewTexts.contains(QStringLiteral("Page Width")));
        QCOMPARE(Portuguese(previewTexts), QStringList());

        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->edtOP, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!form->isVisible());
    }

    // The preview's own texts follow the language too: the status line, the
    // side panel's page entries; in Spanish "Guardar PDF" is not cut.
    void previewTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("status");   // %1 the page count
        QTest::addColumn<QString>("pageEntry");
        QTest::newRow("Spanish") << 2 << "Página 1 de %1" << "Página 1";
        QTest::newRow("English") << 3 << "Page 1 of %1" << "Page 1";
    }
    void previewTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, status);
        QFETCH(QString, pageEntry);
        Dispatcher()->SetActiveLanguage(language);
        auto form = TraceabilityFixture::ShowForm();
        ModalDriver dialogs;
        QString statusSeen;
        QStringList entries;
        int pages = 0, saveWidth = 0, saveNeeds = 0;
        dialogs.Then([&](QWidget *w) {
            auto *preview = qobject_cast<TF_Preview *>(w);
            QVERIFY(preview);
            AfterGeneration(preview, [&, preview] {
                pages = preview->ppViewer1->PageCount();
                statusSeen = preview->L_Status->Caption();
                QTreeWidgetItemIterator it(preview->SidePanel->Outline);
                for (; *it; ++it)
                    entries << (*it)->text(0);
                saveWidth = preview->B_Salva->width();
                saveNeeds = preview->B_Salva->sizeHint().width();
                QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
            });
        });
        User::Fill(form->edtOP, QString::number(showcase::kOrder));
        User::Click(form->B_Visualiza);
        QVERIFY(dialogs.WaitAllDone());
        QVERIFY(pages > 1);
        QCOMPARE(statusSeen, status.arg(pages));
        QVERIFY2(entries.contains(pageEntry), qPrintable(entries.join('|')));
        if (language == 3)
            QCOMPARE(entries.filter("Página"), QStringList());
        QVERIFY2(saveNeeds <= saveWidth, qPrintable(QString("%1 > %2").arg(saveNeeds).arg(saveWidth)));
    }

    // A production date that does not exist stops the run: the message names
    // it, no report is made and the focus stays in the date for correction;
    // bare digits are the date the user means.
    void impossibleDateStopsTheRun()
    {
        fx.CapturePreviews();
        auto form = TraceabilityFixture::ShowForm();
        User::TypeInto(form->edtDataProducao, QStringLiteral("31/02/2024"));
        ModalDriver dialogs;
        dialogs.Press("OK");
        User::Click(form->B_Visualiza);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).text, QStringLiteral("Data inválida: 31/02/2024"));
        QVERIFY(fx.TakePreviews().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), form->edtDataProducao);

        User::TypeInto(form->edtDataProducao, QStringLiteral("14032024"));
        QTest::keyClick(form->edtDataProducao, Qt::Key_Tab);
        QCOMPARE(form->edtDataProducao->Date(), QDate(2024, 3, 14));
        QCOMPARE(form->edtDataProducao->Text(), QStringLiteral("14/03/2024"));
    }
};

QTEST_MAIN(TstTraceabilityLanguage)
#include "tst_traceability_language.moc"
