// The language dispatcher, the per-form translators and Qt's own texts.
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TQtTranslator.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "support/ModalDriver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

// A button and the message box title "Warning" in three languages.
struct Translated
{
    explicit Translated(TsiLangDispatcher *dispatcher)
    {
        lang.AddProperty(&button, "text", {"&Sair", "&Salir", "E&xit"});
        lang.AddString(QStringLiteral("SMsgDlgWarning"),
                       [](const QString &t) { MsgDlgTexts().Warning = t; },
                       {"Warning", "Advertencia", "Warning"});
        lang.AddString(QStringLiteral("SMsgDlgYes"), [](const QString &t) { MsgDlgTexts().Yes = t; },
                       {"&Yes", "&Sí", "&Yes"});
        button.setText(QStringLiteral("&Sair"));
        lang.SetDispatcher(dispatcher);
    }
    TSpeedButton button{QStringLiteral("B_Sair")};
    TsiLang lang;
};

} // namespace

class tst_ui_translation : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { MsgDlgTexts() = TMsgDlgTexts(); }

    // The dispatcher switches every attached translator; a number outside
    // 1..3 is stored by the dispatcher and ignored by the translators, which
    // keep their language; translators attached later follow the dispatcher.
    void dispatcherSwitchesTranslators_data()
    {
        QTest::addColumn<QList<int>>("languages");  // set on the dispatcher in turn
        QTest::addColumn<QString>("existing");      // caption of a translator attached first
        QTest::addColumn<QString>("later");         // caption of one attached afterwards
        QTest::newRow("english") << QList<int>{3} << "E&xit" << "E&xit";
        QTest::newRow("spanish then back") << QList<int>{2, 1} << "&Sair" << "&Sair";
        QTest::newRow("zero ignored") << QList<int>{2, 0} << "&Salir" << "&Sair";
        QTest::newRow("four ignored") << QList<int>{3, 4} << "E&xit" << "&Sair";
    }
    void dispatcherSwitchesTranslators()
    {
        QFETCH(QList<int>, languages);
        QFETCH(QString, existing);
        QFETCH(QString, later);
        TsiLangDispatcher dispatcher;
        Translated first(&dispatcher);
        for (int language : languages)
            dispatcher.SetActiveLanguage(language);
        QCOMPARE(dispatcher.ActiveLanguage(), languages.last());
        Translated second(&dispatcher);
        QCOMPARE(first.button.text(), existing);
        QCOMPARE(second.button.text(), later);
    }

    // A translator that holds the message box texts changes the title and
    // the button captions of the next message box.
    void messageBoxFollowsLanguage()
    {
        TsiLangDispatcher dispatcher;
        auto translated = std::make_unique<Translated>(&dispatcher);
        dispatcher.SetActiveLanguage(2);
        ModalDriver dialogs;
        dialogs.Press("Sí");
        QCOMPARE(MessageDlg("?", TMsgDlgType::mtWarning, mbYesNo), int(mrYes));
        QCOMPARE(dialogs.Seen().at(0).title, QStringLiteral("Advertencia"));
        QCOMPARE(dialogs.Seen().at(0).buttons, QStringList({"&Sí", "&No"}));

        // The texts stay after the translator is gone, as the form library's do.
        translated.reset();
        dialogs.Press("Sí");
        MessageDlg("?", TMsgDlgType::mtWarning, mbYesNo);
        QCOMPARE(dialogs.Seen().at(1).title, QStringLiteral("Advertencia"));
    }

    // Qt's own texts follow the dispatcher through Qt's catalogues; a number
    // outside 1..3 keeps the catalogue; destroying the translator takes it
    // out of the application.
    void qtTextsFollowLanguage()
    {
        if (!QFileInfo::exists(TQtTranslator::TranslationsFolder() + QStringLiteral("/qtbase_pt_BR.qm")))
            QSKIP("Qt's translations are not installed (scripts/deps.sh installs qt6-translations-l10n)");
        const auto qtSave = [] { return QCoreApplication::translate("QPlatformTheme", "Save"); };
        QCOMPARE(qtSave(), QStringLiteral("Save"));
        TsiLangDispatcher dispatcher;
        auto qt = std::make_unique<TQtTranslator>();
        qt->Follow(&dispatcher);
        QCOMPARE(qtSave(), QStringLiteral("Salvar"));
        QVERIFY(qt->Catalogue().endsWith(QStringLiteral("qtbase_pt_BR.qm")));
        dispatcher.SetActiveLanguage(2);
        QCOMPARE(qtSave(), QStringLiteral("Guardar"));
        dispatcher.SetActiveLanguage(4);
        QCOMPARE(qtSave(), QStringLiteral("Guardar"));
        dispatcher.SetActiveLanguage(3);
        QCOMPARE(qtSave(), QStringLiteral("Save"));
        QVERIFY(qt->Catalogue().endsWith(QStringLiteral("qtbase_en.qm")));
        dispatcher.SetActiveLanguage(1);
        qt.reset();
        QCOMPARE(qtSave(), QStringLiteral("Save"));
    }

    void findByName()
    {
        TsiLangDispatcher dispatcher;
        dispatcher.setObjectName(QStringLiteral("siLangDispatcher_Main"));
        QCOMPARE(TsiLangDispatcher::Find(QStringLiteral("silangdispatcher_main")), &dispatcher);
        QCOMPARE(TsiLangDispatcher::Find(QStringLiteral("other")), nullptr);
    }
};

QTEST_MAIN(tst_ui_translation)
#include "tst_ui_translation.moc"
