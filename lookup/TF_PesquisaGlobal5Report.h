#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>

// The multi-select lookup dialog with an active filter.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal5Report : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner);
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
