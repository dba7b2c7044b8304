#pragma once

#include "platform/ui/TForm.h"

// The produced-item traceability report form. For now only its window with
// the caption; the filter, data sets and layout come later.
class TF_RRastreabilidadeItemProduzido : public TForm
{
    Q_OBJECT
public:
    explicit TF_RRastreabilidadeItemProduzido(QWidget *owner);
};
