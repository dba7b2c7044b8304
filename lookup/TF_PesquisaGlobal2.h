#pragma once

#include "platform/ui/TForm.h"

// The lookup dialog, second variant, created once when the module loads.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal2 : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner);
};
