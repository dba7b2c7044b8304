// The module is unloaded after it generated a report, and the host's
// QApplication lives on until this program ends. Generating fonts the pages
// with the report engine's text measure, whose clean-up routine Qt calls when
// the QApplication goes away; the unload must take it back, or the end of
// this program calls into the unmapped library and crashes (CTest then fails
// the test although every check below passed).
#include "host/HostDatabase.h"
#include "host/ModuleLibrary.h"
#include "server/demo/DemoShowcase.h"
#include "server/demo/SuiteDatabase.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>

namespace {

QString ModulePath()
{
    return qEnvironmentVariable("ORVEX_BUILD_DIR") + QStringLiteral("/lib/librastreabilidade.so");
}

bool ModuleMapped()
{
    void *h = dlopen(QFile::encodeName(ModulePath()).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

QWidget *ReportWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Rastreabilidade Item Produzido"))
            return w;
    return nullptr;
}

} // namespace

class TestHostUnload : public QObject
{
    Q_OBJECT

private slots:
    void previewThenUnload()
    {
        const QString rolePassword = QStringLiteral("Descarga-De-Teste-2024");
        QTemporaryDir dir;
        const QString connection = QStringLiteral("host");
        HostOptions options;
        options.databaseDir = dir.filePath(QStringLiteral("db"));
        orvex::demo::DemoOptions demo;
        demo.boxes = 50;
        orvex::demo::SuiteDatabase::createDemo(options.databaseDir, rolePassword, demo);
        QSqlDatabase host = HostDatabase::Open(options, connection);
        HostDatabase::SetUpSession(host, rolePassword, options.company);
        HostDatabase::WriteSessionParameters(host, HostDatabase::SessionParameters(options));

        ModuleLibrary module(ModulePath());
        module.DBSync(host.driver());
        module.Show(false);
        QWidget *form = ReportWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));

        // The order typed as a user does, then "Visualiza": the preview
        // window generates the pages when it shows.
        auto *order = form->findChild<QLineEdit *>(QStringLiteral("edtOP"));
        QVERIFY(order);
        QTest::mouseClick(order, Qt::LeftButton);
        QTRY_VERIFY(order->hasFocus());
        order->selectAll();
        QTest::keyClick(order, Qt::Key_Backspace);
        QTest::keyClicks(order, QString::number(orvex::demo::showcase::kOrder));
        QTest::keyClick(order, Qt::Key_Tab);

        QString status;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *preview) {
            auto *label = preview->findChild<QLabel *>(QStringLiteral("L_Status"));
            QVERIFY(label);
            QTRY_VERIFY(label->text().startsWith(QStringLiteral("Página 1 de ")));
            status = label->text();
            ModalDriver::CloseWindow(preview);
        });
        auto *visualiza = form->findChild<QAbstractButton *>(QStringLiteral("B_Visualiza"));
        QVERIFY(visualiza);
        visualiza->click();
        QVERIFY(dialogs.WaitAllDone());
        QVERIFY2(status.startsWith(QStringLiteral("Página 1 de ")), qPrintable(status));

        module.LibExit();
        module.Unload();
        QVERIFY(!ModuleMapped());
        QVERIFY(!ReportWindow());
        host.close();
        host = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
};

QTEST_MAIN(TestHostUnload)
#include "tst_host_unload.moc"
