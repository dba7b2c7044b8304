// Printing from the report form in a process where no preview window has
// ever been made: the print dialog the module installs when it loads comes
// first. A program of its own, so that nothing before it has built a viewer.
#include "TraceabilityFixture.h"
#include "UserActions.h"

#include "platform/ui/TEdit.h"
#include "server/demo/DemoShowcase.h"
#include "support/ModalDriver.h"

#include <QPrintDialog>

namespace showcase = orvex::demo::showcase;

class TestTraceabilityPrint : public QObject
{
    Q_OBJECT
    TraceabilityFixture fixture;

private slots:
    void initTestCase() { QVERIFY(fixture.Start()); }
    void cleanupTestCase() { fixture.Stop(); }

    void printFirstAsksWithTheDialog()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtEtiqueta, QString::fromLatin1(showcase::kRichLabel));
        ModalDriver dialogs;
        int pageRangeOffered = -1;
        dialogs.Then([&](QWidget *w) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(w))
                pageRangeOffered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            ModalDriver::CloseWindow(w);
        });
        User::Click(form->B_Imprime);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).className, QStringLiteral("QPrintDialog"));
        QCOMPARE(pageRangeOffered, 1);
        // Cancelled: nothing printed, no error, the form ready for the next click.
        QVERIFY(fixture.TakeErrors().isEmpty());
        QVERIFY(form->B_Imprime->isEnabled());
    }
};

QTEST_MAIN(TestTraceabilityPrint)
#include "tst_traceability_print.moc"
