/*
 * Drives the report preview window end to end through its widgets, keys and signals. initTestCase
 * builds one five-page report shared by every test, and init resets the generation and
 * print-dialog counters plus the user settings. Tests either show the window non-modally through
 * Shown() or run Execute() modally. In the modal case a ModalDriver callback, wrapped in
 * AfterGeneration, runs the checks inside the modal loop once generation ends. The long-report
 * tests build their own slow report or a prebuilt document to check progressive display,
 * cancelling, interruption notes and searching in slices.
 */
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "framework/TPreviewSidePanel.h"
#include "platform/core/Formats.h"
#include "platform/core/UserSettings.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppPrintDialog.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "support/ModalDriver.h"
#include "support/PreviewDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <set>

// The preview window: generation once per showing, the page edit (jump on
// Enter and on exit, page tracking), keyboard paging, the zoom table, the
// pop-up menu's shortcuts.
class TstPreview : public QObject
{
    Q_OBJECT

    TppReport *report = nullptr;
    // Number of generation runs, counted by the report's BeforePrint hook.
    int generations = 0;
    // Number of times the report asked for its print dialog; the hook always answers false, so
    // nothing is printed.
    int printDialogs = 0;

    // Five A4 pages of numbered rows.
    void BuildReport()
    {
        // Parented to the test object, so the one report outlives every test and is reused by each
        // showing.
        report = new TppReport(this);
        auto *rows = new TppMemPipeline({"N"}, report);
        // 270 rows of height 5 are what the tests rely on to make exactly five pages.
        for (int i = 1; i <= 270; ++i)
            rows->AddRow({i});
        report->SetDataPipeline(rows);
        report->DetailBand()->SetHeight(5);
        auto *text = new TppDBText(report->DetailBand());
        text->SetDataField("N");
        text->SetBounds(0, 0, 30, 4);
        report->BeforePrint = [this] { ++generations; };
        // Returning false cancels the print, so Ctrl+P and print buttons can be tested without a
        // printer.
        report->PrintDialog = [this](QPrinter &, int) { ++printDialogs; return false; };
    }

    // A preview shown (not modally) with its report generated.
    std::unique_ptr<TF_Preview> Shown()
    {
        // Owned by unique_ptr, so the window is destroyed at the end of each test.
        auto preview = std::unique_ptr<TF_Preview>(TForm::Create<TF_Preview>());
        preview->ppViewer1->SetReport(report);
        preview->Show();
        // A null result makes the caller's QVERIFY fail instead of testing a window that never
        // became active.
        if (!QTest::qWaitForWindowActive(preview.get()))
            return nullptr;
        return preview;
    }

    // Largest vertical scroll position within a page: the scroll range minus the visible height.
    static int Bottom(TppViewer *v) { return v->VScrollRange() - v->VisibleHeight(); }
    // Row of an item in the zoom list, or -1 if the list lacks it.
    static int ZoomIndex(const QString &item) { return int(TF_Preview::ZoomItems().indexOf(item)); }

private slots:
    void initTestCase()
    {
        // Test mode points the standard paths at test locations, so saved user settings never
        // touch a real profile.
        QStandardPaths::setTestModeEnabled(true);
        DefaultFormatSettings() = FormatSettings();
        BuildReport();
    }

    void init()
    {
        generations = 0;
        printDialogs = 0;
        // Clearing user settings keeps state saved by one test (such as the last folder or zoom)
        // from shaping the next.
        OpenUserSettings()->clear();
    }

    // Each showing generates the report once, when the page edit first
    // takes the focus; later visits to the edit do not.
    void generatesOncePerShowing()
    {
        // Execute runs modally, so the checks run from the ModalDriver callback inside the modal
        // loop, after AfterGeneration sees the report generated.
        auto preview = std::unique_ptr<TF_Preview>(TForm::Create<TF_Preview>());
        ModalDriver dialogs;
        int seenAtFirst = -1, seenAfterRefocus = -1;
        QString status;
        auto visit = [&](QWidget *) {
            AfterGeneration(preview.get(), [&] {
                QCOMPARE(QApplication::focusWidget(), preview->NumEdit1);
                seenAtFirst = generations;
                QCOMPARE(preview->ppViewer1->PageCount(), 5);
                QCOMPARE(preview->AdrockComboBox1->currentText(), "Largura da Página");
                status = preview->L_Status->Caption();
                // Moving the focus away and back onto the page edit must not generate again;
                // seenAfterRefocus must still equal seenAtFirst.
                preview->SetActiveControl(preview->AdrockComboBox1);
                preview->SetActiveControl(preview->NumEdit1);
                seenAfterRefocus = generations;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);   // Sair1 -> B_Sair
            });
        };
        dialogs.Then(visit);
        // Returns only once the window is closed by the Escape inside visit.
        preview->Execute(report);
        QCOMPARE(seenAtFirst, 1);
        QCOMPARE(seenAfterRefocus, 1);
        QCOMPARE(status, "Página 1 de 5");
        QVERIFY(!preview->isVisible());

        // The same window shown again (not released) generates again.
        preview->AdrockComboBox1->setCurrentIndex(3);
        dialogs.Then(visit);
        preview->Execute(report);
        QCOMPARE(seenAtFirst, 2);
        QCOMPARE(seenAfterRefocus, 2);
        QCOMPARE(preview->AdrockComboBox1->currentIndex(), 0);
    }

    void zoomTable_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("zoom");        // TppViewer::ZoomSetting
        QTest::addColumn<int>("percentage");
        using Z = TppViewer::ZoomSetting;
        // The two fitting items only change the zoom mode, so the percentage stays at the 37 set
        // before the choice.
        QTest::newRow("page width") << "Largura da Página" << int(Z::PageWidth) << 37;
        QTest::newRow("whole page") << "Página Inteira" << int(Z::WholePage) << 37;
        QTest::newRow("normal size") << "Tamanho Normal" << int(Z::Percentage) << 100;
        for (int p : {10, 25, 50, 75, 100, 150})
            QTest::newRow(qPrintable(QString("%1%").arg(p))) << QString("%1%").arg(p) << int(Z::Percentage) << p;
        // An item outside the known table, added to the list for this row, changes neither mode
        // nor percentage.
        QTest::newRow("other text: no change") << "200%" << int(Z::Percentage) << 37;
    }
    void zoomTable()
    {
        QFETCH(QString, item);
        QFETCH(int, zoom);
        QFETCH(int, percentage);
        auto preview = Shown();
        QVERIFY(preview);
        TppViewer *viewer = preview->ppViewer1;
        // No item yields 37, so a row expecting 37 proves the choice left the percentage alone.
        viewer->SetZoomPercentage(37);   // a state no item gives
        QComboBox *combo = preview->AdrockComboBox1;
        if (combo->findText(item) < 0)
            combo->addItem(item);
        preview->SetActiveControl(combo);
        combo->setCurrentIndex(combo->findText(item));
        // setCurrentIndex does not emit activated, so the signal is sent by hand to act as a
        // user's choice.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(int(viewer->Zoom()), item == "Largura da Página" || item == "Página Inteira" ? zoom
                                                                                              : int(TppViewer::ZoomSetting::Percentage));
        QCOMPARE(viewer->ZoomPercentage(), percentage);
        // After any zoom choice the focus returns to the page edit.
        QCOMPARE(QApplication::focusWidget(), preview->NumEdit1);
    }

    void keyboardPaging_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("startAt");      // top, middle, bottom
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("at");           // top, bottom, "+n" / "-n" increments from the start
        const int ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
        // PageDown and PageUp move ten scroll steps inside a page, and cross to the next or prior
        // page only from the bottom or top.
        QTest::newRow("PgDn at the bottom: next page, top") << 2 << "bottom" << int(Qt::Key_PageDown) << 0 << 3 << "top";
        QTest::newRow("PgDn in the page: ten steps down") << 2 << "top" << int(Qt::Key_PageDown) << 0 << 2 << "+10";
        QTest::newRow("PgUp at the top: prior page, bottom") << 3 << "top" << int(Qt::Key_PageUp) << 0 << 2 << "bottom";
        QTest::newRow("PgUp in the page: ten steps up") << 3 << "bottom" << int(Qt::Key_PageUp) << 0 << 3 << "-10";
        QTest::newRow("Ctrl+End: last page") << 2 << "middle" << int(Qt::Key_End) << ctrl << 5 << "top";
        QTest::newRow("Ctrl+Shift+End: bottom only") << 2 << "top" << int(Qt::Key_End) << (ctrl | shift) << 2 << "bottom";
        QTest::newRow("End: bottom") << 2 << "top" << int(Qt::Key_End) << 0 << 2 << "bottom";
        QTest::newRow("Ctrl+Home: first page") << 4 << "middle" << int(Qt::Key_Home) << ctrl << 1 << "top";
        QTest::newRow("Home: top") << 4 << "bottom" << int(Qt::Key_Home) << 0 << 4 << "top";
        QTest::newRow("Down: one step") << 2 << "top" << int(Qt::Key_Down) << 0 << 2 << "+1";
        QTest::newRow("Up: one step") << 2 << "bottom" << int(Qt::Key_Up) << 0 << 2 << "-1";
        QTest::newRow("Up at the top stays") << 2 << "top" << int(Qt::Key_Up) << 0 << 2 << "top";
    }
    void keyboardPaging()
    {
        QFETCH(int, startPage);
        QFETCH(QString, startAt);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, page);
        QFETCH(QString, at);
        auto preview = Shown();
        QVERIFY(preview);
        TppViewer *viewer = preview->ppViewer1;
        QVERIFY(preview->NumEdit1->hasFocus());
        // At 100% a page is taller than the view, so there is room to scroll within it.
        viewer->SetZoomPercentage(100);   // a page taller than the area beside the side panel
        // More than twelve steps of room, so ten steps from the top, middle or bottom never reach
        // an edge.
        QVERIFY(Bottom(viewer) > 12 * viewer->VScrollIncrement());
        viewer->GotoPage(startPage);
        // "middle" is half the bottom position, rounded down by integer division.
        const int start = startAt == "top" ? 0 : startAt == "bottom" ? Bottom(viewer) : Bottom(viewer) / 2;
        viewer->SetVScrollPosition(start);
        // The key goes to the page edit, which must page the viewer instead of editing its number.
        QTest::keyClick(preview->NumEdit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer->AbsolutePageNo(), page);
        // The page edit follows the page the key moved to.
        QCOMPARE(preview->NumEdit1->Value(), double(page));
        int expected;
        if (at == "top")
            expected = 0;
        else if (at == "bottom")
            expected = Bottom(viewer);
        else
            expected = start + at.toInt() * viewer->VScrollIncrement();
        QCOMPARE(viewer->VScrollPosition(), expected);
    }

    // After a click on a page the focus is on the page area, and the paging
    // keys work there as in the page edit (the scroll area's own Home/End
    // knew no pages).
    void pagingKeysAfterClickOnPage()
    {
        auto preview = Shown();
        QVERIFY(preview);
        TppViewer *viewer = preview->ppViewer1;
        viewer->SetZoomPercentage(100);
        // A click in the middle of the page area; the focus change is awaited with QTRY since it
        // may not be immediate.
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, viewer->viewport()->rect().center());
        QTRY_VERIFY(viewer->hasFocus());
        QTest::keyClick(viewer, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(viewer->AbsolutePageNo(), 5);
        QCOMPARE(preview->NumEdit1->Value(), 5.0);
        QTest::keyClick(viewer, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(viewer->AbsolutePageNo(), 1);
        QCOMPARE(preview->NumEdit1->Value(), 1.0);
        QCOMPARE(viewer->VScrollPosition(), 0);
        QTest::keyClick(viewer, Qt::Key_PageDown);
        // PageDown inside the page: ten increments down from the top.
        QCOMPARE(viewer->VScrollPosition(), 10 * viewer->VScrollIncrement());
        QTest::keyClick(viewer, Qt::Key_End);
        QCOMPARE(viewer->VScrollPosition(), Bottom(viewer));
        // PageDown at the bottom goes to the top of the next page, and the focus stays on the page
        // area.
        QTest::keyClick(viewer, Qt::Key_PageDown);
        QCOMPARE(viewer->AbsolutePageNo(), 2);
        QCOMPARE(viewer->VScrollPosition(), 0);
        QVERIFY(viewer->hasFocus());
    }

    // Ctrl++ and Ctrl+- zoom from the page edit or the page area (with the
    // Shift a keyboard may need for "+"), as Ctrl+wheel does; the zoom list
    // then shows the percentage in effect instead of the item chosen before.
    void zoomKeysAndWheel_data()
    {
        QTest::addColumn<QString>("input");   // key, or "wheel"
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onPage");     // focus on the page area
        QTest::addColumn<int>("percentage");
        const int ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
        // One zoom step from 100% gives 120% in and 83% out, whatever the input.
        QTest::newRow("Ctrl++ in the page edit") << "key" << int(Qt::Key_Plus) << ctrl << false << 120;
        QTest::newRow("Ctrl+Shift++ in the page edit") << "key" << int(Qt::Key_Plus) << (ctrl | shift) << false << 120;
        QTest::newRow("Ctrl+= on the page") << "key" << int(Qt::Key_Equal) << ctrl << true << 120;
        QTest::newRow("Ctrl+- on the page") << "key" << int(Qt::Key_Minus) << ctrl << true << 83;
        QTest::newRow("Ctrl+- in the page edit") << "key" << int(Qt::Key_Minus) << ctrl << false << 83;
        // For wheel rows the key column carries the wheel angle delta: 120 is one notch forward,
        // -120 one notch back.
        QTest::newRow("Ctrl+wheel forward") << "wheel" << 120 << ctrl << true << 120;
        QTest::newRow("Ctrl+wheel back") << "wheel" << -120 << ctrl << true << 83;
    }
    void zoomKeysAndWheel()
    {
        QFETCH(QString, input);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onPage);
        QFETCH(int, percentage);
        auto preview = Shown();
        QVERIFY(preview);
        TppViewer *viewer = preview->ppViewer1;
        QComboBox *combo = preview->AdrockComboBox1;
        // Starting from a real list item at 100%, so the test can see that item dropped after the
        // zoom.
        combo->setCurrentIndex(ZoomIndex("100%"));
        emit combo->activated(combo->currentIndex());
        QCOMPARE(viewer->ZoomPercentage(), 100);
        QCOMPARE(combo->currentText(), "100%");
        QWidget *target = preview->NumEdit1;
        if (onPage) {
            QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, viewer->viewport()->rect().center());
            QTRY_VERIFY(viewer->hasFocus());
            target = viewer;
        }
        const double pageBefore = preview->NumEdit1->Value();
        const QString textBefore = preview->NumEdit1->text();
        if (input == "wheel") {
            const QPointF at = viewer->viewport()->rect().center();
            // The wheel event is sent to the viewport, where the page area handles it, with Ctrl
            // among the modifiers.
            QWheelEvent wheel(at, viewer->viewport()->mapToGlobal(at), QPoint(), QPoint(0, key), Qt::NoButton,
                              Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewer->viewport(), &wheel);
        } else {
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(int(viewer->Zoom()), int(TppViewer::ZoomSetting::Percentage));
        QCOMPARE(viewer->ZoomPercentage(), percentage);
        // After a key or wheel zoom no item is current; the placeholder text shows the percentage
        // in effect, such as "120%".
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->placeholderText(), QString("%1%").arg(percentage));
        // The key zoomed and typed nothing into the page edit.
        QCOMPARE(preview->NumEdit1->text(), textBefore);
        QCOMPARE(preview->NumEdit1->Value(), pageBefore);
        // Choosing an item again shows that item.
        combo->setCurrentIndex(ZoomIndex("Página Inteira"));
        emit combo->activated(combo->currentIndex());
        QCOMPARE(combo->currentText(), "Página Inteira");
        QCOMPARE(int(viewer->Zoom()), int(TppViewer::ZoomSetting::WholePage));
    }

    void sidewaysKeysScrollHorizontally()
    {
        auto preview = Shown();
        QVERIFY(preview);
        TppViewer *viewer = preview->ppViewer1;
        // At 150% the page is wider than the view, so there is room to scroll sideways.
        viewer->SetZoomPercentage(150);
        QVERIFY(viewer->HScrollRange() > viewer->VisibleWidth());
        // Left and Right in the page edit scroll by one horizontal increment each instead of
        // moving the text cursor.
        QTest::keyClick(preview->NumEdit1, Qt::Key_Right);
        QTest::keyClick(preview->NumEdit1, Qt::Key_Right);
        QCOMPARE(viewer->HScrollPosition(), 2 * viewer->HScrollIncrement());
        QTest::keyClick(preview->NumEdit1, Qt::Key_Left);
        QCOMPARE(viewer->HScrollPosition(), viewer->HScrollIncrement());
    }

    // Typing a page and pressing Enter (or leaving the edit) moves there;
    // the buttons page and the edit follows.
    void pageEditAndButtons()
    {
        auto preview = Shown();
        QVERIFY(preview);
        TppViewer *viewer = preview->ppViewer1;
        // Counts the application's beeps while Enter is typed into the page edit.
        QSignalSpy beeps(Application(), &TApplication::beeped);
        QTest::keyClicks(preview->NumEdit1, "3");
        QTest::keyClick(preview->NumEdit1, Qt::Key_Return);
        QCOMPARE(viewer->AbsolutePageNo(), 3);
        QCOMPARE(preview->NumEdit1->Value(), 3.0);
        QVERIFY(preview->NumEdit1->hasFocus());
        QCOMPARE(beeps.count(), 1);   // the edit refuses the Enter character itself

        // SpeedButton6 goes to the last page; the status and page-count labels follow.
        preview->SpeedButton6->click();
        QCOMPARE(viewer->AbsolutePageNo(), 5);
        QCOMPARE(preview->NumEdit1->Value(), 5.0);
        QCOMPARE(preview->L_Status->Caption(), "Página 5 de 5");
        QCOMPARE(preview->L_Paginas->Caption(), "de 5");

        // A page beyond the last typed on the last page: the edit shows 5 again.
        preview->SetActiveControl(preview->NumEdit1);
        QVERIFY(preview->NumEdit1->hasSelectedText());   // the text is selected on entry
        QTest::keyClicks(preview->NumEdit1, "99");
        QTest::keyClick(preview->NumEdit1, Qt::Key_Return);
        // 99 is past the last page, so the edit is set back to 5 while the viewer stays there.
        QCOMPARE(preview->NumEdit1->Value(), 5.0);
        // From page 5: SpeedButton4 goes one page back, SpeedButton3 to the first page and
        // SpeedButton5 one page forward, as the values 4, 1 and 2 show.
        preview->SpeedButton4->click();
        QCOMPARE(preview->NumEdit1->Value(), 4.0);
        preview->SpeedButton3->click();
        QCOMPARE(preview->NumEdit1->Value(), 1.0);
        preview->SpeedButton5->click();
        QCOMPARE(preview->NumEdit1->Value(), 2.0);

        // A page beyond the report goes to the last one; leaving the edit jumps too.
        preview->NumEdit1->selectAll();
        QTest::keyClicks(preview->NumEdit1, "99");
        preview->SetActiveControl(preview->AdrockComboBox1);
        QCOMPARE(viewer->AbsolutePageNo(), 5);
        QCOMPARE(preview->NumEdit1->Value(), 5.0);

        // A number beyond 32 bits fails the conversion; the error is reported.
        QStringList errors;
        // Routes exceptions into the list; restored to null right after, so later tests keep the
        // default handling.
        Application()->OnException = [&](QObject *, const std::exception &e) { errors << e.what(); };
        preview->SetActiveControl(preview->NumEdit1);
        // 9999999999 is beyond a 32-bit int, so the page conversion throws; the message carries
        // the number and the page stays at 5.
        preview->NumEdit1->SetValue(9999999999.0);   // more than the edit lets one type
        QTest::keyClick(preview->NumEdit1, Qt::Key_Return);
        Application()->OnException = nullptr;
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains("9999999999"));
        QCOMPARE(viewer->AbsolutePageNo(), 5);
    }

    void popupMenuShortcuts()
    {
        auto preview = Shown();
        QVERIFY(preview);
        // Ctrl+Z moves the focus to the zoom list, Ctrl+G back to the page edit, and Ctrl+P asks
        // for the print dialog.
        QTest::keyClick(preview->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), preview->AdrockComboBox1);
        QTest::keyClick(preview->AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), preview->NumEdit1);
        QTest::keyClick(preview->NumEdit1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printDialogs, 1);   // the engine's print dialog (cancelled here)
        QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        // Opening the print dialog did not generate the report again: one run for the whole
        // showing.
        QCOMPARE(generations, 1);

        // Alt+S, the accelerator of "&Sair", closes it as well.
        auto again = Shown();
        QVERIFY(again);
        QTest::keyClick(again->NumEdit1, Qt::Key_S, Qt::AltModifier);
        QVERIFY(!again->isVisible());
    }
    // A long report: the first page shows while the rest is generated, the
    // status counts pages, and Cancelar or Esc stops the run within half a
    // second; Cancelar leaves the window open with the pages made so far.
    void longReportShowsFirstPageAndCancels_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Esc") << true;
    }
    void longReportShowsFirstPageAndCancels()
    {
        QFETCH(bool, escape);
        TppReport slow;
        auto *rows = new TppMemPipeline({"N"}, &slow);
        for (int i = 1; i <= 20000; ++i)
            rows->AddRow({i});
        slow.SetDataPipeline(rows);
        slow.DetailBand()->SetHeight(5);
        // The sleep per row makes generation slow enough to act while it still runs.
        slow.DetailBand()->BeforePrint = [] { QThread::usleep(300); };   // 6 s in all
        auto *text = new TppDBText(slow.DetailBand());
        text->SetDataField("N");
        text->SetBounds(0, 0, 30, 4);

        auto preview = std::unique_ptr<TF_Preview>(TForm::Create<TF_Preview>());
        TppViewer *viewer = preview->ppViewer1;
        bool firstPageWhileGenerating = false;
        QString statusWhileGenerating;
        QElapsedTimer sinceStop;
        qint64 stoppedAfter = -1;
        // Acts once, on the first page change that has at least one page while generation is still
        // incomplete; the flag stops later page changes from acting again.
        connect(viewer, &TppViewer::PagesChange, preview.get(), [&] {
            if (firstPageWhileGenerating || viewer->PageCount() < 1 || viewer->Complete())
                return;
            firstPageWhileGenerating = true;
            // The 100 ms delay lets the status show progress before the stop; the timer belongs to
            // the window, so it is dropped if the window goes.
            QTimer::singleShot(100, preview.get(), [&] {
                statusWhileGenerating = preview->L_Status->Caption();
                QVERIFY(preview->B_Cancelar->isVisible());
                QVERIFY(!preview->B_Salva->isEnabled());
                // Started just before the stop, so stoppedAfter measures how long the run takes to
                // end after Cancelar or Esc.
                sinceStop.start();
                if (escape)
                    QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
                else
                    QTest::mouseClick(preview->B_Cancelar, Qt::LeftButton);
            });
        });
        connect(&slow, &TppReport::PagesReady, preview.get(), [&](auto, int, bool ended) {
            // Only an end seen after the stop started is timed.
            if (ended && sinceStop.isValid())
                stoppedAfter = sinceStop.elapsed();
        });
        ModalDriver dialogs;
        bool openAfterCancel = false;
        // After the stopped run: with Cancelar the window is still open and Esc closes it so
        // Execute can return; with Esc it is already hidden.
        dialogs.Then([&](QWidget *) {
            AfterGeneration(preview.get(), [&] {
                openAfterCancel = preview->isVisible();
                if (preview->isVisible())
                    QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
            });
        });
        QElapsedTimer whole;
        whole.start();
        preview->Execute(&slow);
        QVERIFY(firstPageWhileGenerating);
        QVERIFY2(statusWhileGenerating.startsWith("Gerando página "), qPrintable(statusWhileGenerating));
        QVERIFY(statusWhileGenerating.endsWith("..."));
        QVERIFY(stoppedAfter >= 0);
        QVERIFY2(stoppedAfter < 500, qPrintable(QString::number(stoppedAfter)));
        // Well under the full run's length, which shows that generation really stopped.
        QVERIFY(whole.elapsed() < 4000);
        QCOMPARE(openAfterCancel, !escape);
        QVERIFY(viewer->PageCount() >= 1);
        // Far fewer pages than the whole report would make.
        QVERIFY(viewer->PageCount() < 300);
        QVERIFY(!slow.Generating());
        QVERIFY(!preview->B_Cancelar->isVisible());
    }

    // A report stopped with Cancelar says so everywhere: the status counts
    // the pages made, the last page ends with a note at its foot, and Salva
    // PDF and Imprime ask first; the PDF's title says it too.
    void interruptedReportSaysSo()
    {
        TppReport slow;
        // The document name feeds both the print job name and the PDF title checked at the end.
        slow.PrinterSetup().DocumentName = "Rastreabilidade 14-03-2024";
        auto *rows = new TppMemPipeline({"N"}, &slow);
        for (int i = 1; i <= 20000; ++i)
            rows->AddRow({i});
        slow.SetDataPipeline(rows);
        slow.DetailBand()->SetHeight(5);
        slow.DetailBand()->BeforePrint = [] { QThread::usleep(300); };
        auto *text = new TppDBText(slow.DetailBand());
        text->SetDataField("N");
        text->SetBounds(0, 0, 30, 4);
        int printDialogsSeen = 0;
        QString printJob;
        // Records the job name as set on the printer and cancels.
        slow.PrintDialog = [&](QPrinter &printer, int) {
            ++printDialogsSeen;
            printJob = printer.docName();
            return false;
        };

        auto preview = std::unique_ptr<TF_Preview>(TForm::Create<TF_Preview>());
        TppViewer *viewer = preview->ppViewer1;
        connect(viewer, &TppViewer::PagesChange, preview.get(), [&] {
            // Stops the run as soon as three pages exist; once stopped, Generating() is false, so
            // later page changes click nothing.
            if (viewer->PageCount() >= 3 && slow.Generating())
                QTest::mouseClick(preview->B_Cancelar, Qt::LeftButton);
        });
        QTemporaryDir dir;
        int asked = 0;
        // Replaces the file dialog; counts the asks and always saves to the temporary folder.
        preview->AskSaveFileName = [&](const QString &) {
            ++asked;
            return dir.filePath("parcial.pdf");
        };
        ModalDriver dialogs;
        int pages = 0;
        QString status, lastText;
        dialogs.Then([&](QWidget *) {
            AfterGeneration(preview.get(), [&] {
                pages = viewer->PageCount();
                status = preview->L_Status->Caption();
                // The shared pointer keeps the last page alive while the reference below is used.
                const std::shared_ptr<const TppPage> lastPage = viewer->Document()->Page(viewer->Document()->PageCount() - 1);
                const TppPage &last = *lastPage;
                // The note is the last item placed on the last page.
                lastText = last.items.back().text;
                QCOMPARE(viewer->Document()->PageCount(), pages);   // no half-made page behind
                QVERIFY(preview->B_Salva->isEnabled());
                QTest::mouseClick(preview->B_Salva, Qt::LeftButton);   // No: nothing saved
                QTest::mouseClick(preview->B_Salva, Qt::LeftButton);   // Yes: saved
                QTest::mouseClick(preview->B_Imprime, Qt::LeftButton); // No: no print dialog
                QTest::mouseClick(preview->B_Imprime, Qt::LeftButton); // Yes: the print dialog
                QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
            });
        });
        // Queues answers for the four confirmation boxes in order: save No, save Yes, print No,
        // print Yes.
        dialogs.Press("No").Press("Yes").Press("No").Press("Yes");
        preview->Execute(&slow);
        // Fails unless every queued answer was used.
        QVERIFY(dialogs.WaitAllDone());
        QVERIFY(pages >= 3);
        QCOMPARE(status, QString("Relatório interrompido: %1 páginas geradas").arg(pages));
        QCOMPARE(lastText, "Relatório interrompido pelo usuário: incompleto");
        // Five modal windows seen: entries 1 and 2 are the save questions, 3 and 4 the print ones.
        QCOMPARE(dialogs.Seen().size(), 5);
        for (int i : {1, 2})
            QCOMPARE(dialogs.Seen().at(i).text,
                     QString("O relatório foi interrompido. Salvar as %1 páginas geradas?").arg(pages));
        for (int i : {3, 4})
            QCOMPARE(dialogs.Seen().at(i).text,
                     QString("O relatório foi interrompido. Imprimir as %1 páginas geradas?").arg(pages));
        // Only the answer Yes leads to the file-name ask; No saves nothing.
        QCOMPARE(asked, 1);
        QCOMPARE(printDialogsSeen, 1);
        // The job name is the document name, " - ", then the interruption note.
        QCOMPARE(printJob, "Rastreabilidade 14-03-2024 - Relatório interrompido pelo usuário: incompleto");
        QProcess info;
        // Reads the saved file with the external pdfinfo program to check its page count and
        // title.
        info.start("pdfinfo", {dir.filePath("parcial.pdf")});
        QVERIFY(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        // The \b keeps a count such as 3 from matching a number that starts with 3, like 30.
        QVERIFY2(infoText.contains(QRegularExpression(QString("Pages:\\s+%1\\b").arg(pages))), qPrintable(infoText));
        QVERIFY2(infoText.contains("Rastreabilidade 14-03-2024 - Relatório interrompido pelo usuário: incompleto"),
                 qPrintable(infoText));
    }

    // The side panel lists the outline and the thumbnails; a click shows the place.
    void outlineAndThumbnailClicks()
    {
        auto preview = Shown();
        QVERIFY(preview);
        QTreeWidget *outline = preview->SidePanel->Outline;
        // One top-level outline item per page, labelled "Página N".
        const QList<QTreeWidgetItem *> found = outline->findItems("Página 3", Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QCOMPARE(outline->topLevelItemCount(), 5);
        // Emitted by hand to act as a click on the item for page 3.
        emit outline->itemClicked(found[0], 0);
        QCOMPARE(preview->ppViewer1->AbsolutePageNo(), 3);
        QCOMPARE(preview->NumEdit1->Value(), 3.0);
        // Thumbnail rows count from zero, so page 3 is row 2.
        QCOMPARE(preview->SidePanel->Thumbnails->currentIndex().row(), 2);
        const QModelIndex fifth = preview->SidePanel->Thumbnails->model()->index(4, 0);
        // The fifth thumbnail already has a rendered image.
        QVERIFY(!fifth.data(Qt::DecorationRole).value<QPixmap>().isNull());
        emit preview->SidePanel->Thumbnails->clicked(fifth);
        QCOMPARE(preview->ppViewer1->AbsolutePageNo(), 5);
    }

    // Ctrl+F opens the find bar; the hits are marked, F3 and Shift+F3 go
    // round them, each shown on its page.
    void findText()
    {
        auto preview = Shown();
        QVERIFY(preview);
        QTest::keyClick(preview->NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(preview->Panel5->isVisible());
        QCOMPARE(QApplication::focusWidget(), preview->E_Localiza);
        QTest::keyClicks(preview->E_Localiza, "13");   // 13, 113, 130..139, 213
        // The search runs asynchronously, so the test waits for it to end before counting.
        QTRY_VERIFY(!preview->Searching());
        QCOMPARE(int(preview->Hits().size()), 13);
        // The first hit is current and shown on page 1.
        QCOMPARE(preview->CurrentHit(), 0);
        QCOMPARE(preview->L_Ocorrencias->Caption(), "1 de 13");
        QCOMPARE(preview->ppViewer1->AbsolutePageNo(), 1);
        QTest::keyClick(preview->E_Localiza, Qt::Key_F3);
        QCOMPARE(preview->CurrentHit(), 1);
        QCOMPARE(preview->ppViewer1->AbsolutePageNo(), preview->Hits()[1].page);
        QVERIFY(preview->Hits()[1].page >= 2);
        // From hit 1, two steps back reach hit 0 and then wrap round to the last hit, 12.
        QTest::keyClick(preview->E_Localiza, Qt::Key_F3, Qt::ShiftModifier);
        QTest::keyClick(preview->E_Localiza, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(preview->CurrentHit(), 12);   // round to the last: 213
        // The last hit, 213, lies on page 4 of this report.
        QCOMPARE(preview->ppViewer1->AbsolutePageNo(), 4);
        QCOMPARE(preview->L_Ocorrencias->Caption(), "13 de 13");
        // "13x" matches nothing, so the hit label shows no hits.
        QTest::keyClicks(preview->E_Localiza, "x");
        QTRY_VERIFY(!preview->Searching());
        QCOMPARE(preview->L_Ocorrencias->Caption(), "Nenhuma ocorrência");
        // Esc closes the bar, not the window.
        QTest::keyClick(preview->E_Localiza, Qt::Key_Escape);
        QVERIFY(!preview->Panel5->isVisible());
        QVERIFY(preview->isVisible());
    }

    // A long report: typing into the find bar returns at once; the pages are
    // searched in slices with the window's events handled between them, and
    // the count of hits grows until every page is searched.
    void findSearchesInSlices()
    {
        // Built page by page straight into a document, so there is no generation run and the
        // searching alone is timed.
        constexpr int pages = 3000;
        auto document = std::make_shared<TppDocument>();
        const int font = document->FontIndex(TppFont());
        for (int p = 1; p <= pages; ++p) {
            TppPage page;
            page.number = p;
            page.width = 210;
            page.height = 297;
            for (int i = 0; i < 40; ++i) {
                TppItem item;
                // One item per page reads "PICANHA"; the lower-case search must match it, giving
                // exactly one hit per page.
                item.text = (i == 7 ? QStringLiteral("PICANHA %1") : QStringLiteral("CONTRA FILÉ %1")).arg(p);
                item.x = 10;
                item.y = 5 + i * 6;
                item.w = 80;
                item.h = 4;
                item.resource = font;
                page.items.push_back(item);
            }
            document->AddPage(std::move(page));
        }
        auto preview = std::unique_ptr<TF_Preview>(TForm::Create<TF_Preview>());
        preview->ppViewer1->SetDocument(document);
        preview->Show();
        QVERIFY(QTest::qWaitForWindowActive(preview.get()));
        QTest::keyClick(preview->NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(preview->E_Localiza, "picanha");
        QCOMPARE(preview->E_Localiza->text(), "picanha");
        // Right after typing, the search is still running, so typing did not wait for it.
        QVERIFY(preview->Searching());
        QVERIFY(preview->Hits().size() < size_t(pages));
        bool eventBetweenSlices = false;
        // The zero timer fires only when the event loop runs; seeing the search still going then
        // proves events were handled between slices.
        QTimer::singleShot(0, preview.get(), [&] { eventBetweenSlices = preview->Searching(); });
        std::vector<size_t> counts;
        // Each poll records the hit count before checking whether the search ended; the comma
        // operator does both in one condition.
        QTRY_VERIFY_WITH_TIMEOUT((counts.push_back(preview->Hits().size()), !preview->Searching()), 60000);
        QVERIFY(eventBetweenSlices);
        QCOMPARE(preview->Hits().size(), size_t(pages));
        QVERIFY(std::is_sorted(counts.begin(), counts.end()));
        // At least three distinct counts means the hits arrived in at least three steps.
        QVERIFY(std::set<size_t>(counts.begin(), counts.end()).size() >= 3);
        // The first hit stays current while the later ones come in.
        QCOMPARE(preview->L_Ocorrencias->Caption(), QString("1 de %1").arg(pages));
        QCOMPARE(preview->Hits().back().page, pages);
    }

    // Save as PDF proposes the report's name in the folder used last.
    void saveAsPdfProposesNameAndFolder()
    {
        QTemporaryDir dir;
        // Changes the shared report's name and sets it back at the end, so other tests keep
        // "Report".
        report->PrinterSetup().DocumentName = "Rastreabilidade OP 1001";
        auto preview = Shown();
        QVERIFY(preview);
        QStringList proposed;
        // Records each proposed path and answers a name without extension, to which ".pdf" is
        // added.
        preview->AskSaveFileName = [&](const QString &file) {
            proposed << file;
            return dir.filePath("copia");
        };
        QTest::keyClick(preview->NumEdit1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(proposed.size(), 1);
        QCOMPARE(QFileInfo(proposed[0]).fileName(), "Rastreabilidade OP 1001.pdf");
        QVERIFY(QFileInfo(dir.filePath("copia.pdf")).size() > 0);
        preview->B_Salva->click();
        QCOMPARE(proposed.size(), 2);
        // The second proposal uses the folder of the last save and the report's name.
        QCOMPARE(proposed[1], dir.filePath("Rastreabilidade OP 1001.pdf"));
        // ProposedFileName uses the same remembered folder for any name.
        QCOMPARE(TppPrintDialog::ProposedFileName("Rastreabilidade Etiqueta 100000000001"),
                 dir.filePath("Rastreabilidade Etiqueta 100000000001.pdf"));
        report->PrinterSetup().DocumentName = "Report";
    }
};

int main(int argc, char **argv)
{
    // A full widget application must exist before the test object and its windows are created.
    QApplication app(argc, argv);
    TstPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview.moc"
