#pragma once

// A small demo plant of the embedded server in a temporary folder, a host
// session on it set up as the suite's host does, the module loaded in this
// process and attached to that session (as DBSync does for a host), and the
// helpers the traceability tests share: the report form shown like the
// module shows it, a preview window that keeps the generated pages, and
// reading of the JSON page dump.

#include "framework/IPreviewWindow.h"
#include "module/ModuleEntry.h"
#include "module/ModuleLifetime.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"
#include "server/demo/SuiteDatabase.h"
#include "tests/support/HostSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TraceabilityFixture
{
public:
    static QString RolePassword() { return QStringLiteral("Rastro-De-Teste-2024"); }

    // Builds the demo plant, opens the host's session and attaches the module.
    bool Start(int boxes = 3000)
    {
        try {
            orvex::demo::DemoOptions options;
            options.boxes = boxes;
            orvex::demo::SuiteDatabase::createDemo(Dir(), RolePassword(), options);
        } catch (const std::exception &e) {
            qWarning("demo: %s", e.what());
            return false;
        }
        m_host = OpenSession(QStringLiteral("host"));
        if (!m_host.isOpen())
            return false;
        orvex::module::Load();
        if (orvex::module::State() != orvex::module::ModuleState::Loaded)
            return false;
        try {
            orvex::module::DBSync(m_host.driver());
        } catch (const std::exception &e) {
            qWarning("DBSync: %s", e.what());
            return false;
        }
        // Errors of the handlers are collected rather than shown in the error dialog.
        Application()->OnException = [this](QObject *, const std::exception &e) { m_errors << e.what(); };
        return true;
    }

    void Stop()
    {
        SetPreviewWindowFactory({});
        orvex::module::LibExit();
    }

    QString Dir() const { return m_dir.path() + QStringLiteral("/db"); }
    QSqlDatabase Host() const { return m_host; }
    // Errors that reached the application's exception handling, taken.
    QStringList TakeErrors() { return std::exchange(m_errors, {}); }

    QSqlDatabase OpenSession(const QString &name, double company = 1, const QString &user = "ORVEX")
    {
        return HostSession::Open(name, Dir(), RolePassword(), company, user);
    }

    static bool Exec(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
    {
        return HostSession::Exec(db, sql, values);
    }

    // The report form as the module shows it (non-modally here), freed when
    // the holder goes.
    struct FormFree
    {
        void operator()(TF_RRastreabilidadeItemProduzido *f) const
        {
            if (f)
                f->Free();
        }
    };
    using Form = std::unique_ptr<TF_RRastreabilidadeItemProduzido, FormFree>;

    static Form ShowForm()
    {
        Form form(Application()->CreateForm<TF_RRastreabilidadeItemProduzido>(nullptr));
        form->Show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the report form did not become active");
        return form;
    }

    // Preview windows that generate the report as the real one does when it
    // is shown, keep the pages as JSON and close at once.
    void CapturePreviews()
    {
        SetPreviewWindowFactory([this] {
            auto *window = Application()->CreateForm<CapturingPreview>(this);
            return std::make_unique<TPreviewWindowOf<CapturingPreview>>(window);
        });
    }

    // Pages of the previews shown since the last call, oldest first.
    QList<QJsonObject> TakePreviews() { return std::exchange(m_previews, {}); }

private:
    class CapturingPreview : public TForm
    {
    public:
        explicit CapturingPreview(TraceabilityFixture *fixture) : m_fixture(fixture) {}
        void Execute(TppReport *report)
        {
            const std::unique_ptr<TppDocument> document = report->Generate();
            m_fixture->m_previews << TppJsonDevice::ToJson(*document).object();
        }

    private:
        TraceabilityFixture *m_fixture;
    };

    QTemporaryDir m_dir;
    QSqlDatabase m_host;
    QStringList m_errors;
    QList<QJsonObject> m_previews;
};

// Reading the JSON page dump.
namespace Dump {

inline QJsonArray Pages(const QJsonObject &doc)
{
    return doc.value("pages").toArray();
}

inline QJsonArray Items(const QJsonObject &doc, int page)
{
    return Pages(doc).at(page).toObject().value("items").toArray();
}

// Every text run of a page.
inline QStringList Texts(const QJsonObject &doc, int page)
{
    QStringList texts;
    for (const QJsonValue &v : Items(doc, page))
        if (v.toObject().value("kind").toString() == QLatin1String("text"))
            texts << v.toObject().value("text").toString();
    return texts;
}

// Every text run of the document.
inline QStringList AllTexts(const QJsonObject &doc)
{
    QStringList texts;
    for (int p = 0; p < Pages(doc).size(); ++p)
        texts << Texts(doc, p);
    return texts;
}

// The n-th (from 0) text item of a page with this text; an empty object
// when there is none.
inline QJsonObject Text(const QJsonObject &doc, int page, const QString &text, int n = 0)
{
    for (const QJsonValue &v : Items(doc, page)) {
        const QJsonObject item = v.toObject();
        if (item.value("kind").toString() == QLatin1String("text") && item.value("text").toString() == text
            && n-- == 0)
            return item;
    }
    return {};
}

// Items of a kind (text, line, rect, image) on a page.
inline QList<QJsonObject> OfKind(const QJsonObject &doc, int page, const QString &kind)
{
    QList<QJsonObject> items;
    for (const QJsonValue &v : Items(doc, page))
        if (v.toObject().value("kind").toString() == kind)
            items << v.toObject();
    return items;
}

inline double X(const QJsonObject &item) { return item.value("x").toDouble(); }
inline double Y(const QJsonObject &item) { return item.value("y").toDouble(); }
inline double W(const QJsonObject &item) { return item.value("w").toDouble(); }
inline double H(const QJsonObject &item) { return item.value("h").toDouble(); }
inline double Right(const QJsonObject &item) { return X(item) + W(item); }

} // namespace Dump
