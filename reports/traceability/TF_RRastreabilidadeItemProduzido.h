#pragma once

#include "framework/TF_Print_Form5.h"

#include <QPointer>

// The produced-item traceability report form. For now only the report
// form's window (tool bar) with its caption; the filter, data sets and
// layout come later.
class TF_RRastreabilidadeItemProduzido : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RRastreabilidadeItemProduzido(QWidget *owner);
};

// The report form most recently created by the module's show entry point
// (null once it has been freed). Nothing else in the module reads it.
extern QPointer<TF_RRastreabilidadeItemProduzido> F_RRastreabilidadeItemProduzido;
