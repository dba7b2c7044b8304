#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>

// The lookup dialog, second variant, created once when the module loads.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal2 : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner);
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
