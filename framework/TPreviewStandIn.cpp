/*
 * Shows a report in a TppViewer that fills a form titled "Visualização". Execute attaches the
 * report to the viewer, has a non-null report print to its devices, and then shows the form
 * modally.
 */
#include "framework/TPreviewStandIn.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"

#include <QVBoxLayout>

TPreviewStandIn::TPreviewStandIn(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new TppViewer(this);
    m_viewer->setObjectName(QStringLiteral("ppViewer1"));
    layout->addWidget(m_viewer);
    resize(800, 600);
}

void TPreviewStandIn::Execute(TppReport *Report)
{
    m_viewer->SetReport(Report);
    if (Report)
        Report->PrintToDevices();
    ShowModal();
}
