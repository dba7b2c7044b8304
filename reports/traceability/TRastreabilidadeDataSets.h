#pragma once

#include "reports/traceability/RastreabilidadeSql.h"

#include "platform/db/TQuery.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <tuple>


// The ten data sets of the produced-item traceability report: the company
// list, the main rows, the origin summaries of an order at two levels, and
// the movement history and status of a box label. Each is a TQuery child of
// this object, named after its data set, on the database "Data_Base".
//
// The class knows nothing of the layout. The report run binds and opens the
// data sets itself, group by group, in this order:
//   1. CopiaResumosParaNivel2() once per run;
//   2. ParametrizaRelatorio(...), then Q_Relatorio()->Open();
//   3. label mode: AbreStatus(label);
//   4. at the end of each process group: AbreResumosDoRelatorio(), and in
//      label mode AbreMovimentoEtiqueta(label);
//   5. at the end of each origin-order group of Q_ResumoSobras:
//      AbreResumosNivel2DaOrigem().
class TRastreabilidadeDataSets : public QObject
{
    Q_OBJECT

public:
    explicit TRastreabilidadeDataSets(QObject *parent = nullptr);
    ~TRastreabilidadeDataSets() override;

    TQuery *Q_Empresa() const { return m_empresa; }
    TQuery *Q_Relatorio() const { return m_relatorio; }
    TQuery *Q_ResumoAbate() const { return m_resumoAbate; }
    TQuery *Q_ResumoOrdemRecebimento() const { return m_resumoOrdemRecebimento; }
    TQuery *Q_ResumoSobras() const { return m_resumoSobras; }
    TQuery *Q_ResumoAbateNivel2() const { return m_resumoAbateNivel2; }
    TQuery *Q_ResumoOrdemRecebimentoNivel2() const { return m_resumoOrdemRecebimentoNivel2; }
    TQuery *Q_ResumoSobrasNivel2() const { return m_resumoSobrasNivel2; }
    TQuery *Q_MovimentoEtiqueta() const { return m_movimentoEtiqueta; }
    TQuery *Q_Status() const { return m_status; }

    // Gives the level-2 data sets the statements of their level-1 twins
    // (replacing whatever they held) and types their ID_TABELA_PCP and
    // ID_PROCESSO parameters as floating-point.
    void CopiaResumosParaNivel2();

    // Closes Q_Relatorio and binds it from the filter values; the caller
    // opens it. Blanks around the texts are dropped. An invalid date means
    // no production date ("01/01/1889"), an empty product every product
    // ("0"), an empty label the production rows; order 0 means every order.
    // Q_Relatorio gets the statement that filters only on what is bound
    // (RastreabilidadeSql::Relatorio(ordem, produto, data)).
    void ParametrizaRelatorio(double codigoEmpresa, double idTabelaPcp, const QDateTime &dataProducao,
                              const QString &numeroEtiqueta, const QString &codigoProduto);

    // Closes, binds and opens Q_ResumoAbate, Q_ResumoOrdemRecebimento and
    // Q_ResumoSobras, in that order, for an order and a process (0 = all).
    void AbreResumos(double idTabelaPcp, double idProcesso);
    // The same for the order and process of the row on which Q_Relatorio
    // stands; an empty value reads as 0.
    void AbreResumosDoRelatorio();

    // Closes, binds and opens the three level-2 summaries.
    void AbreResumosNivel2(double idTabelaPcp, double idProcesso);
    // The same for the origin order and process of the row on which
    // Q_ResumoSobras stands; an empty value reads as 0.
    void AbreResumosNivel2DaOrigem();
    // Whether any of the three level-2 summaries has a row.
    bool ResumosNivel2TemLinhas() const;

    // Closes, binds and opens the movement history of a label.
    void AbreMovimentoEtiqueta(const QString &numeroCaixa);
    // Closes, binds and opens the status of a label; returns its STATUS, or
    // empty text when the label has none.
    QString AbreStatus(const QString &numeroCaixa);

private:
    TQuery *NewQuery(const char *name, const QString &statement);
    // The form of each production filter for the values a run binds.
    static RastreabilidadeSql::Filtro FiltroOrdem(double idTabelaPcp);
    static RastreabilidadeSql::Filtro FiltroProduto(const QString &codigoProduto);
    static RastreabilidadeSql::Filtro FiltroEtiqueta(const QString &numeroEtiqueta);
    static RastreabilidadeSql::Filtro FiltroData(const QDateTime &dataProducao);
    void UsaTextoRelatorio(const QString &texto);
    // Closes, binds and opens one summary (kind: 0 slaughter, 1 receiving,
    // 2 origin orders, at either level); a result already read in this run
    // for the same order and process is opened again without the database.
    void OpenSummary(TQuery *query, int kind, double idTabelaPcp, double idProcesso);
    static void OpenForLabel(TQuery *query, const QString &numeroCaixa);

    TQuery *m_empresa;
    TQuery *m_relatorio;
    TQuery *m_resumoAbate;
    TQuery *m_resumoOrdemRecebimento;
    TQuery *m_resumoSobras;
    TQuery *m_resumoAbateNivel2;
    TQuery *m_resumoOrdemRecebimentoNivel2;
    TQuery *m_resumoSobrasNivel2;
    TQuery *m_movimentoEtiqueta;
    TQuery *m_status;
    const QString *m_textoRelatorio = nullptr; // the text Q_Relatorio holds
    // The summaries read in this run, by kind, order and process. A process
    // group and every origin order that many groups share ask for the same
    // ones again and again (thousands of times in a whole-company trace);
    // the level-2 data sets run the level-1 texts, so both levels share it.
    // At most MaxResumos are kept, so a run's memory does not grow with it.
    static constexpr size_t MaxResumos = 4096;
    std::map<std::tuple<int, double, double>, std::shared_ptr<const TQuery::Result>> m_resumos;
};
