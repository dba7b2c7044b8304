// A library holding the application object is unloaded after Shutdown: the
// host's QApplication must never call into it again, neither for a typed key
// nor when it goes away at the end of this program (a clean-up routine left
// behind would then run unmapped code and crash it).
#include <QLineEdit>
#include <QTest>
#include <dlfcn.h>

class tst_ui_unload : public QObject
{
    Q_OBJECT
private slots:
    void unloadLeavesNothingBehind()
    {
        const QByteArray path = qgetenv("ORVEX_BUILD_DIR") + "/tests/libui_probe.so";
        void *lib = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(lib, dlerror());
        auto load = reinterpret_cast<void (*)()>(dlsym(lib, "ProbeLoad"));
        auto unload = reinterpret_cast<void (*)()>(dlsym(lib, "ProbeUnload"));
        QVERIFY(load && unload);
        load();
        unload();
        QCOMPARE(dlclose(lib), 0);
        QVERIFY(!dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD));

        QLineEdit edit;
        edit.show();
        edit.setFocus();
        QTest::keyClicks(&edit, "ok");
        QCOMPARE(edit.text(), QString("ok"));
    }
};

QTEST_MAIN(tst_ui_unload)
#include "tst_ui_unload.moc"
