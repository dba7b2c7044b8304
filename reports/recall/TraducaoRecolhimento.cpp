#include "reports/recall/TraducaoRecolhimento.h"

#include "platform/report/TppLabel.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QComboBox>
#include <QHash>

namespace TraducaoRecolhimento {

const std::vector<QStringList> &Tabela()
{
    static const std::vector<QStringList> tabela = {
        // The form.
        {"Recolhimento - Rastreabilidade Direta", "Retiro - Trazabilidad Hacia Adelante", "Recall - Forward Traceability"},
        {"Empresa", "Empresa", "Company"},
        {"Início", "Inicio", "Start"},
        {"Chave", "Clave", "Key"},
        {"Abate de / até", "Faena de / hasta", "Slaughter from / to"},
        {"Nota de Entrada / Série", "Factura de Entrada / Serie", "Incoming Invoice / Series"},
        {"Lote de Abate", "Lote de Faena", "Slaughter Lot"},
        {"GTA", "GTA", "Transit Guide (GTA)"},
        {"Propriedade Rural", "Establecimiento Rural", "Farm"},
        {"Produtor", "Productor", "Producer"},
        {"Recepção de Produto", "Recepción de Producto", "Product Receipt"},
        {"Ordem de Produção", "Orden de Producción", "Production Order"},
        {"Etiqueta", "Etiqueta", "Label"},
        {"Fornecedor e Nota de Entrada", "Proveedor y Factura de Entrada", "Supplier and Incoming Invoice"},
        {"Uma pesagem alimenta o processo da sua ordem de produção (as caixas dos itens desse processo); um item "
         "sem processo é alimentado por todos os processos da sua ordem.",
         "Un pesaje alimenta el proceso de su orden de producción (las cajas de los ítems de ese proceso); un ítem "
         "sin proceso es alimentado por todos los procesos de su orden.",
         "A weighing feeds the process of its production order (the boxes of that process's items); an item "
         "without a process is fed by every process of its order."},
        {"Atenção! Informe a empresa.", "¡Atención! Informe la empresa.", "Attention! Enter the company."},
        {"Atenção! Informe a chave de início do recolhimento.", "¡Atención! Informe la clave de inicio del retiro.",
         "Attention! Enter the key where the recall starts."},
        {"Atenção! A chave precisa ser um número inteiro positivo.",
         "¡Atención! La clave debe ser un número entero positivo.", "Attention! The key must be a positive whole number."},
        {"Atenção! Informe o número da nota de entrada.", "¡Atención! Informe el número de la factura de entrada.",
         "Attention! Enter the number of the incoming invoice."},
        {"Atenção! Informe o período de abate (data inicial até data final).",
         "¡Atención! Informe el período de faena (fecha inicial hasta fecha final).",
         "Attention! Enter the slaughter period (start date to end date)."},
        {"Atenção! Nenhuma caixa encontrada a partir de %1.", "¡Atención! Ninguna caja encontrada a partir de %1.",
         "Attention! No box found from %1."},
        {"Salvar lista de recolhimento", "Guardar lista de retiro", "Save the recall list"},
        {"Planilha (*.xlsx);;CSV (*.csv)", "Planilla (*.xlsx);;CSV (*.csv)", "Spreadsheet (*.xlsx);;CSV (*.csv)"},
        {"Arquivo gravado: %1", "Archivo guardado: %1", "File saved: %1"},
        // The report: header, columns, totals, footer.
        {"Rastreabilidade Direta - Recolhimento", "Trazabilidad Hacia Adelante - Retiro", "Forward Traceability - Recall"},
        {"Produto", "Producto", "Product"},
        {"Peso Líq.", "Peso Neto", "Net Wt."},
        {"OP", "OP", "PO"},
        {"Onde está", "Dónde está", "Where it is"},
        {"Data", "Fecha", "Date"},
        {"Detalhe", "Detalle", "Detail"},
        {"Caminho", "Camino", "Path"},
        {"Status", "Estado", "Status"},
        {"Caixas", "Cajas", "Boxes"},
        {"Peso Líq. (kg)", "Peso Neto (kg)", "Net Wt. (kg)"},
        {"Cliente", "Cliente", "Customer"},
        {"Descrição", "Descripción", "Description"},
        {"Carcaças (kg)", "Canales (kg)", "Carcasses (kg)"},
        {"Caixas cons. (kg)", "Cajas cons. (kg)", "Boxes used (kg)"},
        {"Recepção (kg)", "Recepción (kg)", "Receipts (kg)"},
        {"Entrada (kg)", "Entrada (kg)", "In (kg)"},
        {"Produzido (kg)", "Producido (kg)", "Made (kg)"},
        {"Rend. %", "Rend. %", "Yield %"},
        {"Sem status", "Sin estado", "No status"},
        {"Caixas por status", "Cajas por estado", "Boxes by status"},
        {"Expedidas por cliente (quem avisar)", "Despachadas por cliente (a quién avisar)",
         "Shipped by customer (whom to call)"},
        {"Balanço de massa das ordens de produção no caminho", "Balance de masa de las órdenes de producción en el camino",
         "Mass balance of the production orders on the way"},
        {"Caixas:", "Cajas:", "Boxes:"},
        {"Emissão:", "Emisión:", "Printed:"},
        {"Página:", "Página:", "Page:"},
        {"Início: %1 — empresa %2", "Inicio: %1 — empresa %2", "Start: %1 — company %2"},
        // Where a trace starts, in the header and the warnings.
        {"Lote %1", "Lote %1", "Lot %1"},
        {"GTA %1", "GTA %1", "GTA %1"},
        {"Propriedade %1", "Propiedad %1", "Farm %1"},
        {"Produtor %1", "Productor %1", "Producer %1"},
        {"Recepção %1", "Recepción %1", "Receipt %1"},
        {"OP %1", "OP %1", "PO %1"},
        {"Etiqueta %1", "Etiqueta %1", "Label %1"},
        {"Fornecedor %1 NF %2", "Proveedor %1 factura %2", "Supplier %1 invoice %2"},
        {" série %1", " serie %1", " series %1"},
        {" (%1 a %2)", " (%1 a %2)", " (%1 to %2)"},
        {"Caixas encontradas: %1 (%2 kg)   Expedidas a clientes: %3 (%4 kg)   Ordens no caminho: %5",
         "Cajas encontradas: %1 (%2 kg)   Despachadas a clientes: %3 (%4 kg)   Órdenes en el camino: %5",
         "Boxes found: %1 (%2 kg)   Shipped to customers: %3 (%4 kg)   Orders on the way: %5"},
        // Where a box is now.
        {"Sem Status", "Sin Estado", "No Status"},
        {"Produzida", "Producida", "Produced"},
        {"Bloqueada", "Bloqueada", "Blocked"},
        {"Estornada", "Anulada", "Reversed"},
        {"Recepcionada", "Recepcionada", "Received"},
        {"Vendida", "Vendida", "Sold"},
        {"Expedida", "Despachada", "Shipped"},
        {"Devolvida", "Devuelta", "Returned"},
        {"Requisitada", "Requisada", "Requisitioned"},
        {"Cancelada", "Cancelada", "Cancelled"},
        {"Consumida Produção", "Consumida Producción", "Used in Production"},
        {"(sem cliente)", "(sin cliente)", "(no customer)"},
        {"Pedido %1 / NF %2 série %3", "Pedido %1 / Factura %2 serie %3", "Sales order %1 / Invoice %2 series %3"},
        {"Pedido %1 (sem nota)", "Pedido %1 (sin factura)", "Sales order %1 (no invoice)"},
        {"Consumida na OP %1", "Consumida en la OP %1", "Used in PO %1"},
        {"Pallet %1", "Pallet %1", "Pallet %1"},
        // The origins report.
        {"Origens - Rastreabilidade Completa", "Orígenes - Trazabilidad Completa", "Origins - Full Traceability"},
        {"Tipo", "Tipo", "Kind"},
        {"Origem", "Origen", "Origin"},
        {"Peso (kg)", "Peso (kg)", "Weight (kg)"},
        {"Lote", "Lote", "Lot"},
        {"Recepção", "Recepción", "Receipt"},
        {"Início: %1 — %2 níveis", "Inicio: %1 — %2 niveles", "Start: %1 — %2 levels"},
        {"Uma pesagem alimenta o processo da sua ordem de produção (as caixas dos itens desse processo);",
         "Un pesaje alimenta el proceso de su orden de producción (las cajas de los ítems de ese proceso);",
         "A weighing feeds the process of its production order (the boxes of that process's items);"},
        {"um item sem processo é alimentado por todos os processos da sua ordem.",
         "un ítem sin proceso es alimentado por todos los procesos de su orden.",
         "an item without a process is fed by every process of its order."},
    };
    return tabela;
}

QString Texto(const QString &portugues, int idioma)
{
    static const QHash<QString, const QStringList *> indice = [] {
        QHash<QString, const QStringList *> h;
        for (const QStringList &linha : Tabela())
            h.insert(linha.front(), &linha);
        return h;
    }();
    if (idioma < 2 || idioma > 3)
        return portugues;
    const QStringList *linha = indice.value(portugues);
    return linha ? linha->at(idioma - 1) : portugues;
}

namespace {

void Registra(TsiLang *lang, int &n, const QString &portugues, std::function<void(const QString &)> setter)
{
    if (Texto(portugues, 3) == portugues && Texto(portugues, 2) == portugues)
        return; // not in the table, or the same in every language
    lang->AddString(QStringLiteral("Recolhimento%1").arg(++n), std::move(setter),
                    {portugues, Texto(portugues, 2), Texto(portugues, 3)});
}

} // namespace

void Legendas(TsiLang *lang, QObject *raiz)
{
    int n = 0;
    for (TppLabel *l : raiz->findChildren<TppLabel *>())
        Registra(lang, n, l->Caption(), [l](const QString &t) { l->SetCaption(t); });
    for (TLabel *l : raiz->findChildren<TLabel *>())
        Registra(lang, n, l->Caption(), [l](const QString &t) { l->SetCaption(t); });
    for (QComboBox *c : raiz->findChildren<QComboBox *>())
        for (int i = 0; i < c->count(); ++i)
            Registra(lang, n, c->itemText(i), [c, i](const QString &t) { c->setItemText(i, t); });
}

void Segue(TsiLang *lang)
{
    lang->SetDispatcher(TsiLangDispatcher::Find(QStringLiteral("siLangDispatcher_Main")));
}

} // namespace TraducaoRecolhimento
