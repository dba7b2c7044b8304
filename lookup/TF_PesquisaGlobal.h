#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>

// The classic lookup dialog, created once when the module loads.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner);
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
