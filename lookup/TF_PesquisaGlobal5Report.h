#pragma once

#include "platform/ui/TForm.h"

// The multi-select lookup dialog with an active filter.
// For now only the empty window; the search grid and its filters come later.
class TF_PesquisaGlobal5Report : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner);
};
