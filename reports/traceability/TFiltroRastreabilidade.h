#pragma once

#include <QString>

// The ways the traceability report traces: by a box label, by a production
// order (optionally one of its products), by a product and a production date,
// by a production date alone; Livre when no filter field is filled.
enum class TModoFiltro { Etiqueta, Ordem, Produto, Data, Livre };
// The filter fields a mode may lock.
enum class TCampoFiltro { Etiqueta, Ordem, Produto, Data };

// What the filter fields of the traceability form hold, and the rules read
// from them: which mode they make, whether the run must ask for a production
// date, and the statement texts of the form's checks and lookups. Pure logic,
// no window needed.
struct TFiltroRastreabilidade
{
    QString etiqueta;   // text of the label field
    double ordem = 0;   // value of the production-order field
    QString produto;    // text of the product field
    QString data;       // text of the production-date field

    // A label: the label without blanks is not empty.
    bool TemEtiqueta() const;
    // An order: the order is not 0.
    bool TemOrdem() const;
    // A product: the product without blanks is neither empty nor "0".
    bool TemProduto() const;
    // A date: the date text without blanks is not empty.
    bool TemData() const;

    // The first of label, order, product, date that is given.
    TModoFiltro Modo() const;

    // The run asks for a production date when the product field is not empty
    // (its initial "0" counts) and there is no date, no order and no label.
    bool FaltaDataProducao() const;

    // The report's name with its key, for the file it is saved or printed
    // to: "Rastreabilidade OP 1001", "Rastreabilidade Etiqueta 100000000001",
    // "Rastreabilidade Produto 10 01-06-2026", "Rastreabilidade 01-06-2026",
    // "Rastreabilidade" for the whole company.
    QString NomeDocumento() const;

    // Whether the mode locks the field: label mode locks order, product and
    // date; order mode label and date; product mode label and order; date
    // mode label, order and product; the free mode nothing.
    static bool Trava(TModoFiltro modo, TCampoFiltro campo);

    // The run covers the whole company: no label, order, product or date.
    bool EmpresaInteira() const;
    // About how many pages a whole-company run makes, from the count of the
    // company's order items (about 0.555 pages each on the demo plants: 446
    // pages for 841 items, 4,882 for 8,812), to two significant digits
    // (4,890 gives 4,900); at least 1.
    static qint64 PaginasEstimadas(qint64 itensDaEmpresa);
    // The question asked before a whole-company run, with the estimate
    // written with thousands separators: "O relatório de toda a empresa
    // terá cerca de 4.900 páginas. Continuar?"
    static QString PerguntaEmpresaInteira(qint64 paginas);

    // A number written into a statement as a whole number ("1001"), the only
    // form in which a value the user chose reaches statement text.
    static QString NumeroInteiro(double value);
    // A company code written into a statement ("1").
    static QString NumeroEmpresa(double value);

    // Extra condition of the order check: the order must be of the company.
    static QString CondicaoOrdemDaEmpresa(double empresa);
    // Extra condition of the product check: with an order above 0 the
    // product must be an item of it; otherwise no condition (empty).
    static QString CondicaoProdutoDaOrdem(double ordem);

    // The statement of the order lookup: the company's orders that have a
    // production line, newest scheduled date first.
    static QString SqlPesquisaOrdens(double empresa);
    // The statement of the product lookup: every product, or, with an order
    // above 0, the products of that order's items.
    static QString SqlPesquisaProdutos(double ordem);
};
