#pragma once

#include "platform/ui/TForm.h"

// The lookup dialog the report form opens to pick an order or a product.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner);
};
