// Measures the lookup dialogs on the lookup tests' database (100,000
// production orders of company 1 besides a few named ones), driving the
// module-wide dialogs as a user would from inside their modal loops:
//
//   - F_PesquisaGlobal5.Open with the report form's order statement, until
//     its modal loop runs (rows read by then);
//   - a search that matches every bulk order (the row check stops at the
//     second row; rows read);
//   - a click on the description's title (the server sorts every order);
//   - F_PesquisaGlobal5Report.Open over the same orders (with its search on
//     show), until its modal loop runs.
//
// Each measure is taken --runs times (default 5); min, median and max are
// printed. Prints, never asserts.
//
//   bench_lookup [--orders N] [--runs N]

#include "platform/core/CommandLine.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TSpeedButton.h"
#include "tests/lookup/LookupFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs action inside the modal loop of window, as soon as the loop runs.
void WhenModal(QWidget *window, const std::function<void()> &action)
{
    QTimer::singleShot(0, window, [window, action] {
        if (QApplication::activeModalWidget() != window || !window->isVisible())
            WhenModal(window, action);
        else
            action();
    });
}

double Ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

struct Series
{
    const char *name;
    std::vector<double> ms;
    std::vector<int> rows;

    void Print() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty())
            return;
        std::printf("%-58s min %8.2f  median %8.2f  max %8.2f ms", name, sorted.front(), sorted[sorted.size() / 2],
                    sorted.back());
        if (!rows.empty())
            std::printf("   rows read %d", rows.back());
        std::printf("\n");
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefaultFormatSettings() = FormatSettings();
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times the lookup dialogs over many production orders: open, search, "
                                           "title click."));
    commandLine.Parser().addOption({QStringLiteral("orders"),
                                    QStringLiteral("production orders (default %1)").arg(LookupFixture::BulkOrders),
                                    QStringLiteral("N")});
    commandLine.Parser().addOption({QStringLiteral("runs"), QStringLiteral("runs of each measure (default 5)"),
                                    QStringLiteral("N")});
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    const std::optional<qint64> ordersGiven =
        commandLine.Integer(QStringLiteral("orders"), LookupFixture::BulkOrders, 1, 10'000'000);
    const std::optional<qint64> runsGiven = commandLine.Integer(QStringLiteral("runs"), 5, 1, 1000);
    if (!ordersGiven || !runsGiven)
        return CommandLine::BadArguments;
    const int orders = int(*ordersGiven);
    const int runs = int(*runsGiven);

    QElapsedTimer t;
    t.start();
    LookupFixture fixture;
    if (!fixture.Create(orders))
        return 1;
    std::printf("%-58s %d orders, %.2f s\n", "database", orders, t.elapsed() / 1000.0);

    F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(nullptr);
    Application()->InsertComponent(F_PesquisaGlobal5);
    Application()->InsertComponent(F_PesquisaGlobal5Report);
    TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
    TF_PesquisaGlobal5Report *r = F_PesquisaGlobal5Report;

    Series open{"F_PesquisaGlobal5.Open until its modal loop runs", {}, {}};
    Series search{"a search matching every bulk order (row check)", {}, {}};
    Series shown{"  the same, until the grid has shown its rows", {}, {}};
    Series title{"a click on the description's title (server sort)", {}, {}};
    Series report{"F_PesquisaGlobal5Report.Open until its modal loop runs", {}, {}};
    for (int run = 0; run < runs; ++run) {
        f->Word_Search->clear();
        WhenModal(f, [&] {
            open.ms.push_back(Ms(t));
            open.rows.push_back(f->Query->FetchedCount());

            f->Word_Search->setText(QStringLiteral("ordem em lote"));
            t.restart();
            f->B_Localiza->click();
            search.ms.push_back(Ms(t));
            search.rows.push_back(f->Query->FetchedCount());
            QApplication::processEvents();
            shown.ms.push_back(Ms(t));
            shown.rows.push_back(f->Query->FetchedCount());

            QHeaderView *header = f->DBGrid1->horizontalHeader();
            t.restart();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 4, header->height() / 2));
            title.ms.push_back(Ms(t));
            title.rows.push_back(f->Query->FetchedCount());
            f->B_Cancela->click();
        });
        t.restart();
        f->Open(LookupFixture::OrdersOfCompany(1), 1, 2, 3, pgWordSearch, QString());

        r->parametrosPesquisa.Sql = QStringLiteral("select 0 SEL, t.id_tabela_pcp CODIGO, t.descricao DESCRICAO "
                                                   "from orvex_pcp.tabela_pcp t where t.codigo_empresa = 1");
        r->parametrosPesquisa.utilizaMultiplasSelecao = true;
        WhenModal(r, [&] {
            report.ms.push_back(Ms(t));
            report.rows.push_back(r->Query->FetchedCount());
            r->B_Cancela->click();
        });
        t.restart();
        r->Open();
    }
    for (const Series *s : {&open, &search, &shown, &title, &report})
        s->Print();

    F_PesquisaGlobal5Report->Free();
    F_PesquisaGlobal5->Free();
    return 0;
}
