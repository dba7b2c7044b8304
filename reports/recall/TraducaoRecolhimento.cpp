/*
 * Keeps the recall module's texts in Portuguese, Spanish and English and translates by the
 * Portuguese text. Texto() looks a phrase up through a hash built on first use. Legendas() walks a
 * widget tree and registers with a TsiLang each label caption and combo item the table can
 * translate, with a setter that writes the chosen language back. Segue() hooks that TsiLang to the
 * main language dispatcher. Legendas() has to run while the captions still hold their Portuguese
 * text, since that text is the lookup key.
 */
#include "reports/recall/TraducaoRecolhimento.h"

#include "platform/report/TppLabel.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QComboBox>
#include <QHash>

namespace TraducaoRecolhimento {

// Each row holds one text as Portuguese, Spanish and English, so language n sits in column n - 1.
// The Portuguese column is the key that Texto() searches. Texts with %1 and the like placeholders
// are looked up as they stand, and the caller fills them with arg() after translating.
const std::vector<QStringList> &Tabela()
{
    // A function-local static is built on the first call and never changed afterwards, so the
    // index in Texto() can keep pointers to its rows for the whole run.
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
        {"Propriedade", "Establecimiento", "Farm"},
        {"Recepção de Produto", "Recepción de Producto", "Product Receipt"},
        {"Ordem de Produção", "Orden de Producción", "Production Order"},
        {"Etiqueta", "Etiqueta", "Label"},
        {"Fornecedor e Nota de Entrada", "Proveedor y Factura de Entrada", "Supplier and Incoming Invoice"},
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
        {"&Dossiê", "&Dosier", "&Dossier"},
        {"Gravar o dossiê do recolhimento em PDF", "Guardar el dosier del retiro en PDF", "Save the recall dossier as PDF"},
        {"Salvar o dossiê do recolhimento", "Guardar el dosier del retiro", "Save the recall dossier"},
        {"PDF (*.pdf)", "PDF (*.pdf)", "PDF (*.pdf)"},
        {"Número do lote de abate (F3: pesquisa)", "Número del lote de faena (F3: búsqueda)",
         "Slaughter lot number (F3: look up)"},
        {"Número da GTA (F3: pesquisa)", "Número de la GTA (F3: búsqueda)", "Transit guide (GTA) number (F3: look up)"},
        {"Código da propriedade rural, e os dias de abate (F3: pesquisa)",
         "Código del establecimiento rural, y los días de faena (F3: búsqueda)",
         "Farm code, and the slaughter days (F3: look up)"},
        {"Código do produtor, e os dias de abate (F3: pesquisa)", "Código del productor, y los días de faena (F3: búsqueda)",
         "Producer code, and the slaughter days (F3: look up)"},
        {"Número da recepção de produto (F3: pesquisa)", "Número de la recepción de producto (F3: búsqueda)",
         "Product receipt number (F3: look up)"},
        {"Número da ordem de produção (F3: pesquisa)", "Número de la orden de producción (F3: búsqueda)",
         "Production order number (F3: look up)"},
        {"Número da etiqueta da caixa", "Número de la etiqueta de la caja", "The box's label number"},
        {"Código do fornecedor; a nota de entrada abaixo (F3: pesquisa)",
         "Código del proveedor; la factura de entrada abajo (F3: búsqueda)",
         "Supplier code; the incoming invoice below (F3: look up)"},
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
        // Where a trace starts, in the header and the warnings ("Lote %1" and
        // "Recepção %1" are among the diagram's texts below).
        {"GTA %1", "GTA %1", "GTA %1"},
        {"Propriedade %1", "Propiedad %1", "Farm %1"},
        {"Produtor %1", "Productor %1", "Producer %1"},
        {"OP %1", "OP %1", "PO %1"},
        {"Etiqueta %1", "Etiqueta %1", "Label %1"},
        {"Fornecedor %1 NF %2", "Proveedor %1 factura %2", "Supplier %1 invoice %2"},
        {" série %1", " serie %1", " series %1"},
        {" (%1 a %2)", " (%1 a %2)", " (%1 to %2)"},
        {"Caixas encontradas: %1. A recolher ou bloquear (caixas finais): %2 (%3 kg), das quais em estoque %4 "
         "(%5 kg) e expedidas a clientes %6 (%7 kg). Consumidas no caminho: %8 (%9 kg), já contidas nas caixas "
         "feitas delas.",
         "Cajas encontradas: %1. A retirar o bloquear (cajas finales): %2 (%3 kg), de las cuales en stock %4 "
         "(%5 kg) y despachadas a clientes %6 (%7 kg). Consumidas en el camino: %8 (%9 kg), ya contenidas en las "
         "cajas hechas de ellas.",
         "Boxes found: %1. To retrieve or block (end boxes): %2 (%3 kg), of which in stock %4 (%5 kg) and shipped "
         "to customers %6 (%7 kg). Used on the way: %8 (%9 kg), already contained in the boxes made from them."},
        {"Dossiê de Recolhimento - Rastreabilidade Direta", "Dosier de Retiro - Trazabilidad Hacia Adelante",
         "Recall Dossier - Forward Traceability"},
        {"Identificação do início", "Identificación del inicio", "Who the start is"},
        {"Balanço de massa das ordens de produção no caminho (peso líquido)",
         "Balance de masa de las órdenes de producción en el camino (peso neto)",
         "Mass balance of the production orders on the way (net weight)"},
        {"Clientes a avisar (o que o cadastro tem para contatá-los)",
         "Clientes a avisar (lo que el registro tiene para contactarlos)",
         "Customers to call (what the records hold to reach them)"},
        {"Em estoque: caixas a bloquear por câmara, endereço e pallet",
         "En stock: cajas a bloquear por cámara, dirección y pallet", "In stock: boxes to block by chamber, address and pallet"},
        {"Caixas encontradas, por status e cliente", "Cajas encontradas, por estado y cliente",
         "Boxes found, by status and customer"},
        {"Conta", "Cuenta", "Counts as"},
        {"CNPJ / CPF", "CNPJ / CPF", "Tax id (CNPJ / CPF)"},
        {"Conferir", "Revisar", "Check"},
        {"Câmara", "Cámara", "Chamber"},
        {"Endereço", "Dirección", "Address"},
        {"Pallet", "Pallet", "Pallet"},
        {"Usuário:", "Usuario:", "User:"},
        {"consumidas no caminho (não somam)", "consumidas en el camino (no suman)", "used on the way (not added)"},
        {"caixas finais", "cajas finales", "end boxes"},
        {"Caixa final", "Caja final", "End box"},
        {"Consumida no caminho", "Consumida en el camino", "Used on the way"},
        {"verificar", "verificar", "check"},
        {"Peso líquido: entrada = carcaças como pesadas + peso líquido das caixas consumidas + recepções "
         "processadas; produzido = peso líquido das caixas feitas. Rendimento fora de %1 % a %2 %: verificar.",
         "Peso neto: entrada = canales como pesadas + peso neto de las cajas consumidas + recepciones procesadas; "
         "producido = peso neto de las cajas hechas. Rendimiento fuera de %1 % a %2 %: verificar.",
         "Net weight: in = carcasses as weighed + net weight of the boxes used + receipts processed; made = net "
         "weight of the boxes made. A yield outside %1 % to %2 %: check."},
        {"O cadastro de clientes do sistema guarda a razão social e o CNPJ ou CPF; cidade, UF, telefone e "
         "e-mail não constam nele.",
         "El registro de clientes del sistema guarda la razón social y el CNPJ o CPF; ciudad, estado, teléfono y "
         "e-mail no constan en él.",
         "The system's customer records hold the company name and the CNPJ or CPF; city, state, phone and e-mail "
         "are not in them."},
        {"Total em estoque: %1 caixas, %2 kg, em %3 grupos.", "Total en stock: %1 cajas, %2 kg, en %3 grupos.",
         "Total in stock: %1 boxes, %2 kg, in %3 groups."},
        {"Rastreio em %1 s", "Rastreo en %1 s", "Trace took %1 s"},
        {"Lote %1", "Lote %1", "Lot %1"},
        {"Abate %1 · %2 cabeças · %3 kg de carcaça", "Faena %1 · %2 cabezas · %3 kg de canal",
         "Slaughtered %1 · %2 head · %3 kg of carcass"},
        {"Recepção %1", "Recepción %1", "Receipt %1"},
        {"%1 · NF %2 série %3 · %4 · %5 kg", "%1 · Factura %2 serie %3 · %4 · %5 kg", "%1 · Invoice %2 series %3 · %4 · %5 kg"},
        {"%1 · Linha %2 · %3", "%1 · Línea %2 · %3", "%1 · Line %2 · %3"},
        {"%1 · produzida em %2 · %3 kg", "%1 · producida el %2 · %3 kg", "%1 · produced on %2 · %3 kg"},
        {"não encontrado nos cadastros", "no encontrado en los registros", "not found in the records"},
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
    };
    // Every call returns this same object, which is what makes the index's row pointers stay
    // valid.
    return tabela;
}

// Gives the text for language idioma (1 Portuguese, 2 Spanish, 3 English) and otherwise falls back
// to the Portuguese as passed. For example, Texto("Caixas", 3) gives "Boxes" and Texto("Caixas",
// 2) gives "Cajas". Texto("Caixas", 4), or a phrase that is not in the table, comes back
// unchanged.
QString Texto(const QString &portugues, int idioma)
{
    // Maps each Portuguese text to its row once, on the first call from any caller, so every later
    // lookup is a hash probe instead of a scan of the whole table.
    static const QHash<QString, const QStringList *> indice = [] {
        QHash<QString, const QStringList *> h;
        for (const QStringList &linha : Tabela())
            h.insert(linha.front(), &linha);
        return h;
    }();
    // Portuguese, zero, negative numbers and any number above 3 all return the input as it came,
    // without touching the index.
    if (idioma < 2 || idioma > 3)
        return portugues;
    // value() gives nullptr for a text that is not a key, and that case takes the fallback on the
    // next line.
    const QStringList *linha = indice.value(portugues);
    // at(idioma - 1) picks the column: idioma 2 gives index 1, which is the Spanish text.
    return linha ? linha->at(idioma - 1) : portugues;
}

namespace {

// Registers one text with lang under a generated name, together with the setter that writes a
// translation back to the widget. n is the running count shared by one call of Legendas(), and it
// goes up only when a text is actually registered.
void Registra(TsiLang *lang, int &n, const QString &portugues, std::function<void(const QString &)> setter)
{
    // When both lookups return the input, the text is either not a table key or reads the same in
    // all three languages, such as "PDF (*.pdf)". Such texts stay out of lang, so a language
    // switch leaves them as they are.
    if (Texto(portugues, 3) == portugues && Texto(portugues, 2) == portugues)
        return; // not in the table, or the same in every language
    // Names run Recolhimento1, Recolhimento2 and so on, in the order the texts are met. The three
    // texts are passed in the table's column order.
    lang->AddString(QStringLiteral("Recolhimento%1").arg(++n), std::move(setter),
                    {portugues, Texto(portugues, 2), Texto(portugues, 3)});
}

} // namespace

// Registers the translatable texts under raiz: report labels first, then form labels, then the
// items of each combo box, so that lang can switch all of them at once.
void Legendas(TsiLang *lang, QObject *raiz)
{
    // One counter across all three loops keeps the names distinct within this call; it starts
    // again from 1 on each call.
    int n = 0;
    // findChildren searches the whole subtree of raiz, not only its direct children, so labels
    // nested inside bands or panels are included too.
    for (TppLabel *l : raiz->findChildren<TppLabel *>())
        Registra(lang, n, l->Caption(), [l](const QString &t) { l->SetCaption(t); });
    for (TLabel *l : raiz->findChildren<TLabel *>())
        Registra(lang, n, l->Caption(), [l](const QString &t) { l->SetCaption(t); });
    // Each item is registered by the index it has now, and its setter always writes to position i.
    // Items inserted, removed or reordered later would shift which entry receives the text.
    for (QComboBox *c : raiz->findChildren<QComboBox *>())
        for (int i = 0; i < c->count(); ++i)
            Registra(lang, n, c->itemText(i), [c, i](const QString &t) { c->setItemText(i, t); });
}

// Makes lang follow the dispatcher named "siLangDispatcher_Main", so the module's texts change
// along with the language chosen there.
void Segue(TsiLang *lang)
{
    lang->SetDispatcher(TsiLangDispatcher::Find(QStringLiteral("siLangDispatcher_Main")));
}

} // namespace TraducaoRecolhimento
