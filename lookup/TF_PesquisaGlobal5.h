#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>

// The lookup dialog the report form opens to pick an order or a product.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner);
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
