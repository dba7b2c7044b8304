/*
 * Builds the host's main window, which offers the traceability report and the recall through both
 * a Reports menu and buttons, and hands each request to the loaded module. The menu actions and
 * the buttons call the same two handlers. Those handlers turn any exception from the module into
 * an error box instead of letting it leave the slot.
 */
#include "host/HostMainWindow.h"

#include "host/ModuleLibrary.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

HostMainWindow::HostMainWindow(ModuleLibrary &module, const QString &connectionText, QWidget *parent)
    : QMainWindow(parent)
    , m_module(module)
{
    // The window and each action and button get a fixed object name, so each can be found by name.
    setObjectName(QStringLiteral("HostMainWindow"));
    setWindowTitle(QStringLiteral("Orvex — Gestão de Frigoríficos"));
    resize(640, 360);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction *quit = file->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("actionSair"));

    QMenu *reports = menuBar()->addMenu(QStringLiteral("&Relatórios"));
    // The modal and modeless entries differ only in the flag passed to OpenReport.
    QAction *modal = reports->addAction(ReportCaption() + QStringLiteral("..."), this,
                                        [this] { OpenReport(true); });
    modal->setObjectName(QStringLiteral("actionRastreabilidade"));
    QAction *modeless = reports->addAction(ReportCaption() + QStringLiteral(" (janela não modal)"),
                                           this, [this] { OpenReport(false); });
    modeless->setObjectName(QStringLiteral("actionRastreabilidadeNaoModal"));
    // The recall has a single entry and always opens modal.
    QAction *recall = reports->addAction(QStringLiteral("Recolhimento - Rastreabilidade Direta..."), this,
                                         [this] { OpenRecall(); });
    recall->setObjectName(QStringLiteral("actionRecolhimento"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *title = new QLabel(QStringLiteral("<h2>Produção</h2>"
                                            "<p>Relatórios de rastreabilidade dos itens produzidos.</p>"),
                             central);
    layout->addWidget(title);
    auto *open = new QPushButton(ReportCaption(), central);
    open->setObjectName(QStringLiteral("btnRastreabilidade"));
    connect(open, &QPushButton::clicked, this, [this] { OpenReport(true); });
    layout->addWidget(open);
    auto *openModeless = new QPushButton(ReportCaption() + QStringLiteral(" (não modal)"), central);
    openModeless->setObjectName(QStringLiteral("btnRastreabilidadeNaoModal"));
    connect(openModeless, &QPushButton::clicked, this, [this] { OpenReport(false); });
    layout->addWidget(openModeless);
    auto *openRecall = new QPushButton(QStringLiteral("Recolhimento - Rastreabilidade Direta"), central);
    openRecall->setObjectName(QStringLiteral("btnRecolhimento"));
    connect(openRecall, &QPushButton::clicked, this, [this] { OpenRecall(); });
    layout->addWidget(openRecall);
    // The stretch keeps the title and buttons at the top when the window grows.
    layout->addStretch();
    setCentralWidget(central);

    // With no timeout, the caller's text stays in the status bar until replaced.
    statusBar()->showMessage(connectionText);
}

void HostMainWindow::OpenReport(bool modal)
{
    try {
        m_module.Show(modal);
    } catch (const std::exception &e) {
        // e.what() is read as UTF-8, matching HostError messages, which are built with
        // toStdString.
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void HostMainWindow::OpenRecall()
{
    try {
        m_module.ShowRecall(true);
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}
