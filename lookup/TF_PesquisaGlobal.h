#pragma once

#include "platform/ui/TForm.h"

// The classic lookup dialog, created once when the module loads.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner);
};
