/*
 * Builds the printed recall report in code and fills it from a trace result. The constructor
 * creates the report, a streamed pipeline for the boxes and memory pipelines for the summary
 * sections. It then builds the page, the header, the title-band sections, the box groups, the
 * detail line, the footer and the flow diagram in turn. Preenche takes a result: it points the box
 * pipeline at a fresh reader of the result's list, builds the diagram, refills each section's rows
 * and sets every caption in the current language. Colunas, Titulos and Linha define the shape of a
 * box row, and the file export reads boxes through the same three.
 */
#include "reports/recall/TRecolhimentoLayout.h"

#include "platform/core/Formats.h"
#include "platform/report/TppChildReport.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBMemo.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppStreamPipeline.h"
#include "platform/report/TppSubReport.h"
#include "platform/report/TppSummaryBand.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"
#include "reports/recall/diagram/TppDiagrama.h"
#include "platform/report/TppSystemVariable.h"
#include "platform/report/TppTitleBand.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "reports/recall/ElementosLayout.h"
#include "reports/recall/TotaisRecolhimento.h"
#include "reports/recall/TraducaoRecolhimento.h"
#include "session/DatabaseHelpers.h"


namespace {

using namespace ElementosLayout;

// Printable width of A4 landscape with 6.35 mm margins.
constexpr double Largura = 284.3;

// Display formats: kg with three decimals and thousands grouping, and whole counts with grouping.
const char *const Kg = "#,##0.000";
const char *const Inteiro = "#,##0";

// The boxes, as the detail line prints them.
const Coluna ColunasCaixas[] = {
    {"NUMERO_CAIXA", "Etiqueta", 0, 22, nullptr, false},
    {"PRODUTO", "Produto", 23, 44, nullptr, false},
    {"PESO", "Peso Líq.", 68, 16, Kg, true},
    {"ID_TABELA_PCP", "OP", 86, 10, nullptr, false},
    {"LOCAL", "Onde está", 177, 52, nullptr, false},
    {"DATA_STATUS", "Data", 230, 24, "dd/mm/yyyy hh:nn", false},
    {"DETALHE", "Detalhe", 255, 29.3, nullptr, false},
};
// The way that reached the box, which may run over several lines.
const Coluna ColunaCaminho = {"CAMINHO", "Caminho", 97, 79, nullptr, false};

// An empty first title marks a section with no column headings, so BuildTotals gives its header
// the section title alone.
const Coluna ColunasIdentidade[] = {
    {"ROTULO", "", 0, 50, nullptr, false},
    {"VALOR", "", 51, 233.3, nullptr, false},
};

const Coluna ColunasStatus[] = {
    {"STATUS", "Status", 0, 40, nullptr, false},
    {"CAIXAS", "Caixas", 41, 18, Inteiro, true},
    {"PESO", "Peso Líq. (kg)", 60, 25, Kg, true},
    {"CONTA", "Conta", 88, 60, nullptr, false},
};

const Coluna ColunasClientes[] = {
    {"CLIENTE", "Cliente", 0, 80, nullptr, false},
    {"CAIXAS", "Caixas", 81, 18, Inteiro, true},
    {"PESO", "Peso Líq. (kg)", 100, 25, Kg, true},
};

const Coluna ColunasContatos[] = {
    {"CLIENTE", "Cliente", 0, 100, nullptr, false},
    {"DOCUMENTO", "CNPJ / CPF", 101, 35, nullptr, false},
    {"CAIXAS", "Caixas", 137, 18, Inteiro, true},
    {"PESO", "Peso Líq. (kg)", 156, 25, Kg, true},
};

// Left edges and widths in mm. Each column starts about 1 mm after the previous one ends: OP runs
// 0 to 12 and Descrição starts at 13.
const Coluna ColunasBalanco[] = {
    {"ID_TABELA_PCP", "OP", 0, 12, nullptr, false},
    {"DESCRICAO", "Descrição", 13, 62, nullptr, false},
    {"ENTRADA_CARCACAS", "Carcaças (kg)", 76, 22, Kg, true},
    {"ENTRADA_CAIXAS", "Caixas cons. (kg)", 99, 24, Kg, true},
    {"ENTRADA_RECEPCAO", "Recepção (kg)", 124, 22, Kg, true},
    {"ENTRADA", "Entrada (kg)", 147, 22, Kg, true},
    {"CAIXAS", "Caixas", 170, 14, Inteiro, true},
    {"PRODUZIDO", "Produzido (kg)", 185, 22, Kg, true},
    {"RENDIMENTO", "Rend. %", 208, 16, "#,##0.00", true},
    {"CONFERIR", "Conferir", 226, 20, nullptr, false},
    {"SEM_STATUS", "Sem status", 247, 16, Inteiro, true},
};

const Coluna ColunasEstoque[] = {
    {"CAMARA", "Câmara", 0, 60, nullptr, false},
    {"ENDERECO", "Endereço", 61, 60, nullptr, false},
    {"ID_PALLET", "Pallet", 122, 20, nullptr, true},
    {"CAIXAS", "Caixas", 143, 18, Inteiro, true},
    {"PESO", "Peso Líq. (kg)", 162, 25, Kg, true},
};

// Turns C string names into a QStringList, read as Latin-1.
QStringList Nomes(std::initializer_list<const char *> nomes)
{
    QStringList list;
    for (const char *n : nomes)
        list << QString::fromLatin1(n);
    return list;
}

// The Portuguese literal is the key. It is decoded as UTF-8, and TraducaoRecolhimento returns its
// text in the language idioma.
QString Tr(const char *portugues, int idioma)
{
    return TraducaoRecolhimento::Texto(QString::fromUtf8(portugues), idioma);
}

// Where a box is, as the detail line says it.
QString Local(const CaixaRecolhimento &c, int idioma)
{
    using T = StatusCaixa::Tipo;
    // Sold, shipped and consumed boxes are described by their order, invoice or consuming order;
    // every other status is described by where the box is stored.
    switch (c.status) {
    case T::Vendida:
        return Tr("Pedido %1 / NF %2 série %3", idioma).arg(c.pedido).arg(c.notaFiscal).arg(c.serie);
    case T::Expedida:
        return Tr("Pedido %1 (sem nota)", idioma).arg(c.pedido);
    case T::ConsumidaProducao:
        return Tr("Consumida na OP %1", idioma).arg(c.opConsumo);
    // Chamber, address and pallet are joined by " / ", skipping empty parts and pallet 0, as in
    // "Câmara 2 / Pallet 15". A box with none of them gets an empty string.
    default: {
        QStringList parts;
        if (!c.camara.isEmpty())
            parts << c.camara;
        if (!c.endereco.isEmpty())
            parts << c.endereco;
        if (c.pallet)
            parts << Tr("Pallet %1", idioma).arg(c.pallet);
        return parts.join(QStringLiteral(" / "));
    }
    }
}

QVariant Data(const QDateTime &d)
{
    // An invalid date becomes null, which both the report and the export leave blank.
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant Numero(qint64 n)
{
    // Zero becomes null, so an unset order, pallet or invoice prints nothing. Any other number is
    // passed as a double.
    return n ? QVariant(double(n)) : QVariant();
}

QString Kilos(double kg)
{
    return FormatFloat(QString::fromLatin1(Kg), kg);
}

QString Dia(const QDate &d)
{
    // Qt's format letters, where MM is the month, unlike the report fields' display formats such
    // as "dd/mm/yyyy hh:nn".
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A section of the title band: a sub-report over its pipeline, whose group
// on the section's constant column heads it (title, column headings, again
// on a page it goes on to) and makes its bookmark.
struct Secao
{
    // The address of the member that receives the sub-report once it is created.
    TppSubReport **sub;
    const char *nome;
    const char *titulo;
    TppMemPipeline *pipeline;
    const Coluna *colunas;
    size_t n;
    TppLabel **nota; // a line under the rows (summary band), or none
};

} // namespace

const QStringList &TRecolhimentoLayout::Colunas()
{
    // This order is the order of every row Linha returns and of Titulos. The last three (LOCAL,
    // GRUPO and SECAO) serve only the printed page, and TRecolhimentoExport::ColunasExportadas
    // cuts them off.
    static const QStringList colunas =
        Nomes({"STATUS", "CLIENTE", "NUMERO_CAIXA", "PRODUTO", "DATA_PRODUCAO", "PESO", "ID_TABELA_PCP", "CAMINHO",
               "CAMARA", "ENDERECO", "ID_PALLET", "PEDIDO", "NOTA_FISCAL", "SERIE", "DATA_STATUS", "OP_CONSUMO",
               "DETALHE", "CONTA", "LOCAL", "GRUPO", "SECAO"});
    return colunas;
}

const QStringList &TRecolhimentoLayout::Titulos()
{
    // One title per column of Colunas, by the same index.
    static const QStringList titulos = {
        QStringLiteral("Status"),    QStringLiteral("Cliente"),      QStringLiteral("Etiqueta"),
        QStringLiteral("Produto"),   QStringLiteral("Data Produção"), QStringLiteral("Peso Líquido"),
        QStringLiteral("OP"),        QStringLiteral("Caminho"),      QStringLiteral("Câmara"),
        QStringLiteral("Endereço"),  QStringLiteral("Pallet"),       QStringLiteral("Pedido"),
        QStringLiteral("Nota Fiscal"), QStringLiteral("Série"),      QStringLiteral("Data Status"),
        QStringLiteral("OP Consumo"), QStringLiteral("Detalhe"),     QStringLiteral("Conta"),
        QStringLiteral("Onde está"), QStringLiteral("Grupo"),        QStringLiteral("Seção")};
    return titulos;
}

QString TRecolhimentoLayout::Conta(const CaixaRecolhimento &c, int idioma)
{
    // Consumed boxes are already contained in the boxes made from them, so they are kept apart
    // from the end boxes.
    return c.Consumida() ? Tr("Consumida no caminho", idioma) : Tr("Caixa final", idioma);
}

QVector<QVariant> TRecolhimentoLayout::Linha(const CaixaRecolhimento &c, int idioma)
{
    const QString cliente = c.ClienteTexto();
    const QString status = TraducaoRecolhimento::Texto(c.Status(), idioma);
    // The group heading is the status alone, or "status — customer" when the box has a customer.
    const QString grupo = cliente.isEmpty() ? status : status + QStringLiteral(" — ") + cliente;
    // The values follow Colunas one by one, 21 in all. SECAO is the same translated "Caixas" on
    // every row, so the whole list forms one section group.
    return {status, cliente, c.numeroCaixa, c.produto, Data(c.dataProducao), c.peso, Numero(c.idTabelaPcp),
            c.caminho, c.camara, c.endereco, Numero(c.pallet), Numero(c.pedido), Numero(c.notaFiscal), c.serie,
            Data(c.dataStatus), Numero(c.opConsumo), c.detalhe, Conta(c, idioma), Local(c, idioma), grupo,
            Tr("Caixas", idioma)};
}

std::vector<std::pair<QString, QString>> TRecolhimentoLayout::Identidade(const ResultadoRecolhimento &r, int idioma)
{
    std::vector<std::pair<QString, QString>> linhas;
    const IdentidadeRecolhimento &id = r.identidade;
    // Each lot gives four rows: the lot with its slaughter days, heads and carcass kg, then its
    // farm, its producer and its GTAs, with "-" when it has none.
    for (const IdentidadeRecolhimento::Lote &l : id.lotes) {
        // A lot slaughtered on a single day shows that day; otherwise it shows "first a last".
        const QString dias = l.abateInicial == l.abateFinal ? Dia(l.abateInicial)
                                                            : Dia(l.abateInicial) + QStringLiteral(" a ") + Dia(l.abateFinal);
        linhas.emplace_back(Tr("Lote %1", idioma).arg(l.numero),
                            Tr("Abate %1 · %2 cabeças · %3 kg de carcaça", idioma)
                                .arg(dias)
                                .arg(l.cabecas)
                                .arg(Kilos(l.pesoCarcacas)));
        linhas.emplace_back(Tr("Propriedade", idioma), l.propriedade);
        linhas.emplace_back(Tr("Produtor", idioma), l.produtor);
        linhas.emplace_back(Tr("GTA", idioma), l.gtas.isEmpty() ? QStringLiteral("-") : l.gtas.join(QStringLiteral(", ")));
    }
    for (const IdentidadeRecolhimento::Recepcao &x : id.recepcoes)
        linhas.emplace_back(Tr("Recepção %1", idioma).arg(x.id),
                            Tr("%1 · NF %2 série %3 · %4 · %5 kg", idioma)
                                .arg(x.fornecedor)
                                .arg(x.notaEntrada)
                                .arg(x.serie, Dia(x.data), Kilos(x.peso)));
    if (!id.ordemDescricao.isEmpty())
        linhas.emplace_back(r.inicio.Descricao(), Tr("%1 · Linha %2 · %3", idioma)
                                                      .arg(id.ordemDescricao, id.ordemLinha, Dia(id.ordemData)));
    if (!id.caixaProduto.isEmpty())
        linhas.emplace_back(r.inicio.Descricao(), Tr("%1 · produzida em %2 · %3 kg", idioma)
                                                      .arg(id.caixaProduto, Dia(id.caixaDataProducao.date()),
                                                           Kilos(id.caixaPeso)));
    // A start with no lots, no receipts, no order description and no box product gets one row
    // saying it was not found.
    if (linhas.empty())
        linhas.emplace_back(r.inicio.Descricao(), Tr("não encontrado nos cadastros", idioma));
    return linhas;
}

QString TRecolhimentoLayout::TempoRastreio(double segundos, int idioma)
{
    QString numero = QString::number(segundos, 'f', 2);
    // Two decimals, with a decimal comma in every language but language 3: 1.5 s shows as "1,50".
    if (idioma != 3)
        numero.replace(QLatin1Char('.'), QLatin1Char(','));
    return Tr("Rastreio em %1 s", idioma).arg(numero);
}

TRecolhimentoLayout::TRecolhimentoLayout(QObject *parent)
    : QObject(parent)
{
    ppRelatorio = new TppReport(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));
    // The outline is the document's sections, not its pages.
    ppRelatorio->SetOutlinePages(false);
    // The boxes are streamed. This pipeline knows only the column names, and it reads its rows
    // from the source Preenche sets.
    ppCaixas = new TppStreamPipeline(Colunas(), this);
    ppCaixas->setObjectName(QStringLiteral("ppCaixas"));
    // Each section pipeline gets a SECAO column after its own columns, and its sub-report groups
    // on that column.
    auto pipeline = [this](const char *nome, std::initializer_list<const char *> colunas) {
        QStringList nomes = Nomes(colunas);
        nomes << QStringLiteral("SECAO");
        auto *p = new TppMemPipeline(nomes, this);
        p->setObjectName(QString::fromLatin1(nome));
        return p;
    };
    ppIdentidade = pipeline("ppIdentidade", {"ROTULO", "VALOR"});
    ppStatus = pipeline("ppStatus", {"STATUS", "CAIXAS", "PESO", "CONTA"});
    ppClientes = pipeline("ppClientes", {"CLIENTE", "CAIXAS", "PESO"});
    ppBalanco = pipeline("ppBalanco", {"ID_TABELA_PCP", "DESCRICAO", "ENTRADA_CARCACAS", "ENTRADA_CAIXAS",
                                       "ENTRADA_RECEPCAO", "ENTRADA", "CAIXAS", "PRODUZIDO", "RENDIMENTO",
                                       "CONFERIR", "SEM_STATUS"});
    ppContatos = pipeline("ppContatos", {"CLIENTE", "DOCUMENTO", "CAIXAS", "PESO"});
    ppEstoque = pipeline("ppEstoque", {"CAMARA", "ENDERECO", "ID_PALLET", "CAIXAS", "PESO"});
    ppRelatorio->SetDataPipeline(ppCaixas);
    // The bands are built before SetDossie, which needs the title label from BuildHeader and the
    // contacts sub-report from BuildTotals.
    BuildPage();
    BuildHeader();
    BuildTotals();
    BuildGroups();
    BuildDetail();
    BuildFooter();
    BuildDiagram();
    SetDossie(false);
    // Preenche reads the current language from this component.
    siLang_Recolhimento = new TsiLang(this);
    siLang_Recolhimento->setObjectName(QStringLiteral("siLang_Recolhimento"));
    TraducaoRecolhimento::Legendas(siLang_Recolhimento, this);
    TraducaoRecolhimento::Segue(siLang_Recolhimento);
}

TRecolhimentoLayout::~TRecolhimentoLayout() = default;

void TRecolhimentoLayout::SetDossie(bool dossie)
{
    m_dossie = dossie;
    // The contacts section prints only in the dossier.
    ppSubContatos->SetVisible(dossie);
    ppLblTitulo->SetCaption(dossie ? QStringLiteral("Dossiê de Recolhimento - Rastreabilidade Direta")
                                   : QStringLiteral("Rastreabilidade Direta - Recolhimento"));
    ppRelatorio->PrinterSetup().DocumentName = dossie ? QStringLiteral("Dossiê de Recolhimento")
                                                      : QStringLiteral("Recolhimento");
}

void TRecolhimentoLayout::BuildPage()
{
    ppRelatorio->PrinterSetup().SetA4(TppPrinterSetup::Orientation::Landscape, QStringLiteral("Recolhimento"));
}

void TRecolhimentoLayout::BuildHeader()
{
    TppHeaderBand *band = ppRelatorio->HeaderBand();
    band->setObjectName(QStringLiteral("ppHeaderBand1"));
    band->SetHeight(15.0);
    // The 15 mm header holds the title at 1 mm, the start line at 8.5 mm and a rule at 13 mm.
    ppLblTitulo = Novo<TppLabel>(band, "ppLblTitulo", 0, 1.0, Largura, 6.0);
    ppLblTitulo->SetCaption(QStringLiteral("Rastreabilidade Direta - Recolhimento"));
    ppLblTitulo->SetFont(Fonte14Negrito);
    ppLblInicio = Rotulo(band, "ppLblInicio", QString(), 0, 8.5, Largura, Fonte8Negrito);
    auto *linha = Novo<TppLine>(band, nullptr, 0, 13.0, Largura, 0.5);
    linha->SetWeight(0.75);
}

void TRecolhimentoLayout::BuildTotals()
{
    TppTitleBand *band = ppRelatorio->TitleBand();
    band->setObjectName(QStringLiteral("ppTitleBand1"));
    band->SetHeight(8.0);

    // The sections in print order. Those with a nota pointer get a summary label, stored in the
    // member it points to.
    const Secao secoes[] = {
        {&ppSubIdentidade, "ppSubIdentidade", "Identificação do início", ppIdentidade, ColunasIdentidade,
         std::size(ColunasIdentidade), nullptr},
        {&ppSubStatus, "ppSubStatus", "Caixas por status", ppStatus, ColunasStatus, std::size(ColunasStatus),
         &ppLblTotais},
        {&ppSubClientes, "ppSubClientes", "Expedidas por cliente (quem avisar)", ppClientes, ColunasClientes,
         std::size(ColunasClientes), nullptr},
        {&ppSubBalanco, "ppSubBalanco", "Balanço de massa das ordens de produção no caminho (peso líquido)", ppBalanco,
         ColunasBalanco, std::size(ColunasBalanco), &ppLblNotaBalanco},
        {&ppSubContatos, "ppSubContatos", "Clientes a avisar (o que o cadastro tem para contatá-los)", ppContatos,
         ColunasContatos, std::size(ColunasContatos), &ppLblNotaContatos},
        {&ppSubEstoque, "ppSubEstoque", "Em estoque: caixas a bloquear por câmara, endereço e pallet", ppEstoque,
         ColunasEstoque, std::size(ColunasEstoque), &ppLblTotalEstoque},
    };
    TppSubReport *anterior = nullptr;
    double top = 1.0;
    for (const Secao &s : secoes) {
        // Each section follows the one before with a gap of 1 mm.
        auto *sub = Novo<TppSubReport>(band, s.nome, 0, top, Largura, 6.0);
        // Tops step by 7 mm (6 mm tall plus a 1 mm gap), giving 1, 8, 15 and so on.
        top += 7.0;
        if (anterior)
            sub->SetShiftRelativeTo(anterior);
        TppChildReport *child = sub->Report();
        child->SetDataPipeline(s.pipeline);
        // The child's title band takes no room, because the group header carries the section
        // title.
        child->TitleBand()->SetHeight(0);
        // SECAO holds the same value on every row of a section, so the group has a single run. Its
        // header prints once, and again at the top of each page the section continues on.
        TppGroup *grupo = child->AddGroup(QStringLiteral("SECAO"));
        grupo->SetReprintOnSubsequentPage(true);
        TppGroupHeaderBand *header = grupo->HeaderBand();
        // Only a section whose first column has a title gets column headings. The identity
        // section's empty titles give a 5 mm header with the title alone.
        const bool titulos = s.colunas[0].titulo[0] != '\0';
        header->SetHeight(titulos ? 9.5 : 5.0);
        TppLabel *titulo = Rotulo(header, nullptr, QString::fromUtf8(s.titulo), 0, 0.5, Largura, Fonte8Negrito);
        // The bookmark reads the label's caption when it is called, so it shows whatever caption
        // Preenche set for the language.
        grupo->OutlineText = [titulo] { return titulo->Caption(); };
        if (titulos)
            ElementosLayout::Titulos(header, s.colunas, s.n, 4.8);
        child->DetailBand()->SetHeight(AlturaLinha + 0.2);
        Campos(child->DetailBand(), s.pipeline, s.colunas, s.n, 0.1);
        // Sections with a note get a summary band one line plus 4 mm tall to hold it; the others
        // get a 2.5 mm gap.
        if (s.nota) {
            child->SummaryBand()->SetHeight(AlturaLinha + 4.0);
            *s.nota = Rotulo(child->SummaryBand(), nullptr, QString(), 0, 1.0, Largura, Fonte7);
        } else {
            child->SummaryBand()->SetHeight(2.5);
        }
        *s.sub = sub;
        anterior = sub;
    }
    // The end boxes are what there is to retrieve or block, and the page says so.
    ppLblTotais->SetFont(Fonte8Negrito);
}

void TRecolhimentoLayout::BuildGroups()
{
    // The box list is a section too: its title once, its bookmark, and the
    // status groups under it.
    TppGroup *secao = ppRelatorio->AddGroup(QStringLiteral("SECAO"));
    secao->setObjectName(QStringLiteral("ppGrupoSecao"));
    TppGroupHeaderBand *cabeca = secao->HeaderBand();
    cabeca->SetHeight(6.0);
    TppLabel *tituloCaixas =
        Rotulo(cabeca, "ppLblCaixas", QStringLiteral("Caixas encontradas, por status e cliente"), 0, 1.0, Largura,
               Fonte8Negrito);
    secao->OutlineText = [tituloCaixas] { return tituloCaixas->Caption(); };

    // The inner group on GRUPO gives one heading per status, or per status and customer, repeated
    // on each new page, with the list's column headings under it.
    ppGrupoStatus = ppRelatorio->AddGroup(QStringLiteral("GRUPO"));
    ppGrupoStatus->setObjectName(QStringLiteral("ppGrupoStatus"));
    ppGrupoStatus->SetReprintOnSubsequentPage(true);
    TppGroupHeaderBand *header = ppGrupoStatus->HeaderBand();
    // The group, then the list's column headings over its rows.
    header->SetHeight(11.0);
    auto *grupo = Novo<TppDBText>(header, "ppDBGrupo", 0, 1.5, Largura, AlturaLinha);
    grupo->SetDataPipeline(ppCaixas);
    grupo->SetDataField(QStringLiteral("GRUPO"));
    grupo->SetFont(Fonte8Negrito);
    ElementosLayout::Titulos(header, ColunasCaixas, 6.0);
    ElementosLayout::Titulos(header, &ColunaCaminho, 1, 6.0);
    auto *baixo = Novo<TppLine>(header, nullptr, 0, 10.2, Largura, 0.5);
    baixo->SetWeight(0.5);

    TppGroupFooterBand *footer = ppGrupoStatus->FooterBand();
    footer->SetHeight(6.0);
    // The footer rule spans 23 mm to 92 mm, from Produto through Peso Líq., under the count and
    // the weight.
    auto *linha = Novo<TppLine>(footer, nullptr, 23, 0.5, 69, 0.5);
    linha->SetWeight(0.5);
    Rotulo(footer, nullptr, QStringLiteral("Caixas:"), 23, 1.2, 12, Fonte8Negrito);
    // Counts the labels of the group's boxes and starts again at each status group.
    auto *caixas = Novo<TppDBCalc>(footer, "ppCalcCaixas", 35, 1.2, 15, AlturaLinha);
    caixas->SetDataPipeline(ppCaixas);
    caixas->SetDataField(QStringLiteral("NUMERO_CAIXA"));
    caixas->SetDBCalcType(TppDBCalc::CalcType::Count);
    caixas->SetResetGroup(ppGrupoStatus);
    caixas->SetDisplayFormat(QString::fromLatin1(Inteiro));
    caixas->SetFont(Fonte8Negrito);
    // Calculated on PESO, starting again at each status group, and right-aligned under the weight
    // column.
    auto *peso = Novo<TppDBCalc>(footer, "ppCalcPeso", 66, 1.2, 26, AlturaLinha);
    peso->SetDataPipeline(ppCaixas);
    peso->SetDataField(QStringLiteral("PESO"));
    peso->SetResetGroup(ppGrupoStatus);
    peso->SetDisplayFormat(QString::fromLatin1(Kg));
    peso->SetAlignment(TppAlignment::Right);
    peso->SetFont(Fonte8Negrito);
}

void TRecolhimentoLayout::BuildDetail()
{
    TppDetailBand *band = ppRelatorio->DetailBand();
    band->setObjectName(QStringLiteral("ppDetailBand1"));
    band->SetHeight(AlturaLinha + 0.3);
    // Dynamic height lets the line grow when the Caminho memo stretches over several lines.
    band->SetPrintHeight(TppPrintHeight::Dynamic);
    Campos(band, ppCaixas, ColunasCaixas, 0.1);
    // Caminho is a memo outside ColunasCaixas, placed in the gap between OP, which ends at 96 mm,
    // and Onde está, which starts at 177 mm.
    auto *caminho = Novo<TppDBMemo>(band, "ppMemoCaminho", ColunaCaminho.esquerda, 0.1, ColunaCaminho.largura,
                                    AlturaLinha);
    caminho->SetDataPipeline(ppCaixas);
    caminho->SetDataField(QString::fromLatin1(ColunaCaminho.campo));
    caminho->SetFont(Fonte7);
    caminho->SetStretch(true);
}

// The flow diagram fills a page of its own: the band is as tall as the page's
// body, so it starts a new page after the boxes.
void TRecolhimentoLayout::BuildDiagram()
{
    TppSummaryBand *band = ppRelatorio->SummaryBand();
    band->setObjectName(QStringLiteral("ppSummaryBand1"));
    // 176 mm tall: the label sits at 1 mm and the diagram runs from 6 mm to 174 mm.
    band->SetHeight(176.0);
    Rotulo(band, "ppLblFluxo", QStringLiteral("Fluxo do recolhimento"), 0, 1.0, Largura, Fonte8Negrito);
    ppDiagrama = Novo<TppDiagrama>(band, "ppDiagrama", 0, 6.0, Largura, 168.0);
}

void TRecolhimentoLayout::BuildFooter()
{
    TppFooterBand *band = ppRelatorio->FooterBand();
    band->setObjectName(QStringLiteral("ppFooterBand1"));
    band->SetHeight(5.3);
    auto *linha = Novo<TppLine>(band, nullptr, 0, 0, Largura, 0.5);
    linha->SetWeight(0.75);
    // When it was made, by whom, and how long the trace took: the record of a recall drill.
    Rotulo(band, nullptr, QStringLiteral("Emissão:"), 0.0, 1.2, 13.0, Fonte8);
    auto *printed = Novo<TppSystemVariable>(band, "ppSystemVariable1", 13.0, 1.2, 30.0, AlturaLinha);
    printed->SetType(TppSystemVariable::VarType::PrintDateTime);
    printed->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    printed->SetFont(Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Usuário:"), 48.0, 1.2, 13.0, Fonte8);
    // The user and the trace time stay blank until Preenche sets them.
    ppLblUsuario = Rotulo(band, "ppLblUsuario", QString(), 61.0, 1.2, 50.0, Fonte8);
    ppLblRastreio = Rotulo(band, "ppLblRastreio", QString(), 115.0, 1.2, 60.0, Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Página:"), 250.0, 1.2, 11.0, Fonte8);
    auto *page = Novo<TppSystemVariable>(band, "ppSystemVariable2", 261.0, 1.2, Largura - 261.0, AlturaLinha);
    page->SetType(TppSystemVariable::VarType::PageNo);
    page->SetFont(Fonte8);
    page->SetAlignment(TppAlignment::Right);
}

void TRecolhimentoLayout::Preenche(const ResultadoRecolhimento &resultado)
{
    // The language is read once here, and every row, caption and diagram text below uses it.
    const int idioma = siLang_Recolhimento->Language();
    // The source keeps the list alive while the report reads it.
    auto leitor = std::make_shared<std::unique_ptr<ListaRecolhimento::Leitor>>();
    // The first function runs when the pipeline opens and takes a new reader from the start of the
    // list, so a second pass reads every box again. The second function returns the next box's
    // row, or false at the end. A result with no list gives no reader and no rows. Both functions
    // share the reader through the shared pointer.
    ppCaixas->SetSource([leitor, lista = resultado.lista] { *leitor = lista ? lista->Le() : nullptr; },
                        [leitor, idioma](QVector<QVariant> &linha) {
                            CaixaRecolhimento c;
                            if (!*leitor || !(*leitor)->Proxima(c))
                                return false;
                            linha = Linha(c, idioma);
                            return true;
                        });

    // The diagram is built from the whole result, with its texts translated in the same language
    // as the rows.
    ppDiagrama->SetDiagrama(std::make_shared<const DiagramaRecolhimento>(GrafoRecolhimento::De(
        resultado, GrafoRecolhimento::MaximoClientes,
        [idioma](const QString &texto) { return TraducaoRecolhimento::Texto(texto, idioma); })));

    // Every section row carries this same SECAO value, so each section is one group.
    const QString secao = QStringLiteral("1");
    // Each pipeline is cleared first, so filling the report again keeps none of the previous
    // result's rows.
    ppIdentidade->Clear();
    for (const auto &[rotulo, valor] : Identidade(resultado, idioma))
        ppIdentidade->AddRow({rotulo, valor, secao});

    const TotaisRecolhimento &t = resultado.totais;
    ppStatus->Clear();
    for (const TotaisRecolhimento::Linha &l : t.porStatus) {
        // Consumed boxes are marked as not adding to the total, since their weight is already in
        // the boxes made from them.
        const bool consumida = l.ordem == qint64(StatusCaixa::Tipo::ConsumidaProducao);
        ppStatus->AddRow({TraducaoRecolhimento::Texto(l.chave, idioma), l.caixas, l.peso,
                          consumida ? Tr("consumidas no caminho (não somam)", idioma) : Tr("caixas finais", idioma),
                          secao});
    }
    ppClientes->Clear();
    ppContatos->Clear();
    // Each customer line feeds both the shipped-by-customer section and the contacts section; a
    // missing document prints "-".
    for (const TotaisRecolhimento::Linha &l : t.porCliente) {
        const QString cliente = TraducaoRecolhimento::Texto(l.chave, idioma);
        ppClientes->AddRow({cliente, l.caixas, l.peso, secao});
        ppContatos->AddRow({cliente, l.documento.isEmpty() ? QStringLiteral("-") : l.documento, l.caixas, l.peso,
                            secao});
    }
    ppBalanco->Clear();
    // The same values as the workbook's Balanço de Massa sheet, with SECAO last.
    for (const BalancoOrdem &b : resultado.balancos)
        ppBalanco->AddRow({double(b.idTabelaPcp), b.descricao, b.pesoCarcacas, b.pesoCaixas, b.pesoRecepcao,
                           b.PesoEntrada(), b.caixas, b.pesoProduzido, b.Rendimento(),
                           b.verificar ? Tr("verificar", idioma) : QString(), b.semStatus, secao});
    ppEstoque->Clear();
    for (const TotaisRecolhimento::Estoque &e : t.estoque)
        ppEstoque->AddRow({e.camara, e.endereco, Numero(e.pallet), e.caixas, e.peso, secao});

    ppLblInicio->SetCaption(Tr("Início: %1 — empresa %2", idioma)
                                .arg(resultado.inicio.Descricao(
                                    [idioma](const QString &t) { return TraducaoRecolhimento::Texto(t, idioma); }))
                                .arg(qint64(resultado.inicio.codigoEmpresa)));
    // The nine values fill %1 to %9 in a single .arg call: box counts with the integer format and
    // weights with three decimals.
    ppLblTotais->SetCaption(
        Tr("Caixas encontradas: %1. A recolher ou bloquear (caixas finais): %2 (%3 kg), das quais em estoque %4 "
           "(%5 kg) e expedidas a clientes %6 (%7 kg). Consumidas no caminho: %8 (%9 kg), já contidas nas caixas "
           "feitas delas.",
           idioma)
            .arg(FormatFloat(QString::fromLatin1(Inteiro), t.caixas),
                 FormatFloat(QString::fromLatin1(Inteiro), t.caixasFinais), Kilos(t.pesoFinal),
                 FormatFloat(QString::fromLatin1(Inteiro), t.caixasEstoque), Kilos(t.pesoEstoque),
                 FormatFloat(QString::fromLatin1(Inteiro), t.caixasExpedidas), Kilos(t.pesoExpedido),
                 FormatFloat(QString::fromLatin1(Inteiro), t.caixasConsumidas), Kilos(t.pesoConsumido)));
    // The yield range prints with up to two decimals: 85 shows as "85" and 92.5 as "92,5".
    ppLblNotaBalanco->SetCaption(
        Tr("Peso líquido: entrada = carcaças como pesadas + peso líquido das caixas consumidas + recepções "
           "processadas; produzido = peso líquido das caixas feitas. Rendimento fora de %1 % a %2 %: verificar.",
           idioma)
            .arg(FormatFloat(QStringLiteral("0.##"), resultado.faixa.minimo),
                 FormatFloat(QStringLiteral("0.##"), resultado.faixa.maximo)));
    ppLblNotaContatos->SetCaption(
        Tr("O cadastro de clientes do sistema guarda a razão social e o CNPJ ou CPF; cidade, UF, telefone e "
           "e-mail não constam nele.",
           idioma));
    // The first .arg fills %1 and %2; the next one fills %3 with the number of stock groups.
    ppLblTotalEstoque->SetCaption(Tr("Total em estoque: %1 caixas, %2 kg, em %3 grupos.", idioma)
                                      .arg(FormatFloat(QString::fromLatin1(Inteiro), t.caixasEstoque),
                                           Kilos(t.pesoEstoque))
                                      .arg(t.estoque.size()));
    // The title is set again here, translated, for whichever mode SetDossie last chose, so
    // SetDossie must be called before Preenche.
    ppLblTitulo->SetCaption(Tr(m_dossie ? "Dossiê de Recolhimento - Rastreabilidade Direta"
                                        : "Rastreabilidade Direta - Recolhimento",
                               idioma));
    // The footer's user is whoever UsuarioBanco returns for the session.
    ppLblUsuario->SetCaption(UsuarioBanco());
    ppLblRastreio->SetCaption(TempoRastreio(resultado.segundos, idioma));
}
