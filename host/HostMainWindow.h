#pragma once

#include <QMainWindow>

class ModuleLibrary;

// The suite's main window, as far as the module needs one: a menu entry and
// buttons that open the traceability report, modally or not, and the recall
// report (modally).
class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // module must outlive the window; connectionText describes the session
    // for the status bar.
    HostMainWindow(ModuleLibrary &module, const QString &connectionText, QWidget *parent = nullptr);

    static QString ReportCaption() { return QStringLiteral("Rastreabilidade Item Produzido"); }

public slots:
    void OpenReport(bool modal);
    void OpenRecall();

private:
    ModuleLibrary &m_module;
};
