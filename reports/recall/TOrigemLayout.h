#pragma once

#include "reports/recall/TRastreioOrigem.h"

#include <QObject>

class TppLabel;
class TppMemPipeline;
class TppReport;
class TsiLang;

// The page layout of the origins report: A4 portrait; the title, the start
// and the granularity line in the page header; one line per node of the
// origin tree, indented by its level, with its kind and the kg weighed in
// from it; the page footer. Captions and the kinds of node in the module's
// language; the nodes' descriptions are data.
class TOrigemLayout : public QObject
{
    Q_OBJECT
public:
    explicit TOrigemLayout(QObject *parent = nullptr);
    ~TOrigemLayout() override;

    void Preenche(const TRastreioOrigem::Resultado &resultado);

    TppReport *ppRelatorio;
    TppMemPipeline *ppNos;
    TppLabel *ppLblInicio;
    // The captions in the module's language (follows "siLangDispatcher_Main").
    TsiLang *siLang_Origens;
};
