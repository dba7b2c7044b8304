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
#include "platform/report/TppSystemVariable.h"
#include "platform/report/TppTitleBand.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "reports/recall/ElementosLayout.h"
#include "reports/recall/TotaisRecolhimento.h"
#include "reports/recall/TraducaoRecolhimento.h"


namespace {

using namespace ElementosLayout;

// Printable width of A4 landscape with 6.35 mm margins.
constexpr double Largura = 284.3;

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

const Coluna ColunasStatus[] = {
    {"STATUS", "Status", 0, 40, nullptr, false},
    {"CAIXAS", "Caixas", 41, 18, Inteiro, true},
    {"PESO", "Peso Líq. (kg)", 60, 25, Kg, true},
};

const Coluna ColunasClientes[] = {
    {"CLIENTE", "Cliente", 0, 80, nullptr, false},
    {"CAIXAS", "Caixas", 81, 18, Inteiro, true},
    {"PESO", "Peso Líq. (kg)", 100, 25, Kg, true},
};

const Coluna ColunasBalanco[] = {
    {"ID_TABELA_PCP", "OP", 0, 12, nullptr, false},
    {"DESCRICAO", "Descrição", 13, 70, nullptr, false},
    {"ENTRADA_CARCACAS", "Carcaças (kg)", 84, 22, Kg, true},
    {"ENTRADA_CAIXAS", "Caixas cons. (kg)", 107, 24, Kg, true},
    {"ENTRADA_RECEPCAO", "Recepção (kg)", 132, 22, Kg, true},
    {"ENTRADA", "Entrada (kg)", 155, 22, Kg, true},
    {"CAIXAS", "Caixas", 178, 14, Inteiro, true},
    {"PRODUZIDO", "Produzido (kg)", 193, 22, Kg, true},
    {"RENDIMENTO", "Rend. %", 216, 16, "#,##0.00", true},
    {"SEM_STATUS", "Sem status", 233, 16, Inteiro, true},
};

QStringList Nomes(std::initializer_list<const char *> nomes)
{
    QStringList list;
    for (const char *n : nomes)
        list << QString::fromLatin1(n);
    return list;
}

QString Tr(const char *portugues, int idioma)
{
    return TraducaoRecolhimento::Texto(QString::fromUtf8(portugues), idioma);
}

// Where a box is, as the detail line says it.
QString Local(const CaixaRecolhimento &c, int idioma)
{
    using T = StatusCaixa::Tipo;
    switch (c.status) {
    case T::Vendida:
        return Tr("Pedido %1 / NF %2 série %3", idioma).arg(c.pedido).arg(c.notaFiscal).arg(c.serie);
    case T::Expedida:
        return Tr("Pedido %1 (sem nota)", idioma).arg(c.pedido);
    case T::ConsumidaProducao:
        return Tr("Consumida na OP %1", idioma).arg(c.opConsumo);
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
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant Numero(qint64 n)
{
    return n ? QVariant(double(n)) : QVariant();
}

} // namespace

const QStringList &TRecolhimentoLayout::Colunas()
{
    static const QStringList colunas =
        Nomes({"STATUS", "CLIENTE", "NUMERO_CAIXA", "PRODUTO", "DATA_PRODUCAO", "PESO", "ID_TABELA_PCP", "CAMINHO",
               "CAMARA", "ENDERECO", "ID_PALLET", "PEDIDO", "NOTA_FISCAL", "SERIE", "DATA_STATUS", "OP_CONSUMO",
               "DETALHE", "LOCAL", "GRUPO"});
    return colunas;
}

const QStringList &TRecolhimentoLayout::Titulos()
{
    static const QStringList titulos = {
        QStringLiteral("Status"),    QStringLiteral("Cliente"),      QStringLiteral("Etiqueta"),
        QStringLiteral("Produto"),   QStringLiteral("Data Produção"), QStringLiteral("Peso Líquido"),
        QStringLiteral("OP"),        QStringLiteral("Caminho"),      QStringLiteral("Câmara"),
        QStringLiteral("Endereço"),  QStringLiteral("Pallet"),       QStringLiteral("Pedido"),
        QStringLiteral("Nota Fiscal"), QStringLiteral("Série"),      QStringLiteral("Data Status"),
        QStringLiteral("OP Consumo"), QStringLiteral("Detalhe"),     QStringLiteral("Onde está"),
        QStringLiteral("Grupo")};
    return titulos;
}

QString TRecolhimentoLayout::Granularidade()
{
    return QStringLiteral("Uma pesagem alimenta o processo da sua ordem de produção (as caixas dos itens desse "
                          "processo); um item sem processo é alimentado por todos os processos da sua ordem.");
}

QVector<QVariant> TRecolhimentoLayout::Linha(const CaixaRecolhimento &c, int idioma)
{
    const QString cliente = c.ClienteTexto();
    const QString status = TraducaoRecolhimento::Texto(c.Status(), idioma);
    const QString grupo = cliente.isEmpty() ? status : status + QStringLiteral(" — ") + cliente;
    return {status, cliente, c.numeroCaixa, c.produto, Data(c.dataProducao), c.peso, Numero(c.idTabelaPcp),
            c.caminho, c.camara, c.endereco, Numero(c.pallet), Numero(c.pedido), Numero(c.notaFiscal), c.serie,
            Data(c.dataStatus), Numero(c.opConsumo), c.detalhe, Local(c, idioma), grupo};
}

TRecolhimentoLayout::TRecolhimentoLayout(QObject *parent)
    : QObject(parent)
{
    ppRelatorio = new TppReport(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));
    ppCaixas = new TppStreamPipeline(Colunas(), this);
    ppCaixas->setObjectName(QStringLiteral("ppCaixas"));
    ppStatus = new TppMemPipeline(Nomes({"STATUS", "CAIXAS", "PESO"}), this);
    ppStatus->setObjectName(QStringLiteral("ppStatus"));
    ppClientes = new TppMemPipeline(Nomes({"CLIENTE", "CAIXAS", "PESO"}), this);
    ppClientes->setObjectName(QStringLiteral("ppClientes"));
    ppBalanco = new TppMemPipeline(Nomes({"ID_TABELA_PCP", "DESCRICAO", "ENTRADA_CARCACAS", "ENTRADA_CAIXAS",
                                          "ENTRADA_RECEPCAO", "ENTRADA", "CAIXAS", "PRODUZIDO", "RENDIMENTO",
                                          "SEM_STATUS"}),
                                   this);
    ppBalanco->setObjectName(QStringLiteral("ppBalanco"));
    ppRelatorio->SetDataPipeline(ppCaixas);
    BuildPage();
    BuildHeader();
    BuildTotals();
    BuildGroups();
    BuildDetail();
    BuildFooter();
    siLang_Recolhimento = new TsiLang(this);
    siLang_Recolhimento->setObjectName(QStringLiteral("siLang_Recolhimento"));
    TraducaoRecolhimento::Legendas(siLang_Recolhimento, this);
    TraducaoRecolhimento::Segue(siLang_Recolhimento);
}

TRecolhimentoLayout::~TRecolhimentoLayout() = default;

void TRecolhimentoLayout::BuildPage()
{
    TppPrinterSetup &setup = ppRelatorio->PrinterSetup();
    setup.PaperWidth = 210.0;
    setup.PaperHeight = 297.0;
    setup.PageOrientation = TppPrinterSetup::Orientation::Landscape;
    setup.SetMarginsInches(0.25, 0.25, 0.25, 0.25);
    setup.DocumentName = QStringLiteral("Recolhimento");
}

void TRecolhimentoLayout::BuildHeader()
{
    TppHeaderBand *band = ppRelatorio->HeaderBand();
    band->setObjectName(QStringLiteral("ppHeaderBand1"));
    band->SetHeight(27.0);
    auto *titulo = Novo<TppLabel>(band, "ppLblTitulo", 0, 1.0, Largura, 6.0);
    titulo->SetCaption(QStringLiteral("Rastreabilidade Direta - Recolhimento"));
    titulo->SetFont(Fonte14Negrito);
    ppLblInicio = Rotulo(band, "ppLblInicio", QString(), 0, 8.5, Largura, Fonte8Negrito);
    Rotulo(band, "ppLblGranularidade", Granularidade(), 0, 12.5, Largura, Fonte7);
    auto *linha = Novo<TppLine>(band, nullptr, 0, 17.5, Largura, 0.5);
    linha->SetWeight(0.75);
    ElementosLayout::Titulos(band, ColunasCaixas, 19.5);
    ElementosLayout::Titulos(band, &ColunaCaminho, 1, 19.5);
    auto *baixo = Novo<TppLine>(band, nullptr, 0, 24.0, Largura, 0.5);
    baixo->SetWeight(0.5);
}

void TRecolhimentoLayout::BuildTotals()
{
    TppTitleBand *band = ppRelatorio->TitleBand();
    band->setObjectName(QStringLiteral("ppTitleBand1"));
    band->SetHeight(24.0);
    ppLblTotais = Rotulo(band, "ppLblTotais", QString(), 0, 1.0, Largura, Fonte8Negrito);

    struct Bloco
    {
        TppSubReport **sub;
        const char *nome;
        const char *titulo;
        TppMemPipeline *pipeline;
    };
    const Bloco blocos[] = {
        {&ppSubStatus, "ppSubStatus", "Caixas por status", ppStatus},
        {&ppSubClientes, "ppSubClientes", "Expedidas por cliente (quem avisar)", ppClientes},
        {&ppSubBalanco, "ppSubBalanco", "Balanço de massa das ordens de produção no caminho", ppBalanco},
    };
    TppSubReport *anterior = nullptr;
    double top = 6.0;
    for (const Bloco &b : blocos) {
        auto *sub = Novo<TppSubReport>(band, b.nome, 0, top, Largura, 6.0);
        if (anterior)
            sub->SetShiftRelativeTo(anterior);
        TppChildReport *child = sub->Report();
        child->SetDataPipeline(b.pipeline);
        child->TitleBand()->SetHeight(9.0);
        Rotulo(child->TitleBand(), nullptr, QString::fromUtf8(b.titulo), 0, 0.5, Largura, Fonte8Negrito);
        child->DetailBand()->SetHeight(AlturaLinha + 0.2);
        child->SummaryBand()->SetHeight(2.5);
        if (b.pipeline == ppStatus) {
            ElementosLayout::Titulos(child->TitleBand(), ColunasStatus, 4.8);
            Campos(child->DetailBand(), b.pipeline, ColunasStatus, 0.1);
        } else if (b.pipeline == ppClientes) {
            ElementosLayout::Titulos(child->TitleBand(), ColunasClientes, 4.8);
            Campos(child->DetailBand(), b.pipeline, ColunasClientes, 0.1);
        } else {
            ElementosLayout::Titulos(child->TitleBand(), ColunasBalanco, 4.8);
            Campos(child->DetailBand(), b.pipeline, ColunasBalanco, 0.1);
        }
        *b.sub = sub;
        anterior = sub;
        top += 7.0;
    }
}

void TRecolhimentoLayout::BuildGroups()
{
    ppGrupoStatus = ppRelatorio->AddGroup(QStringLiteral("GRUPO"));
    ppGrupoStatus->setObjectName(QStringLiteral("ppGrupoStatus"));
    ppGrupoStatus->SetReprintOnSubsequentPage(true);
    TppGroupHeaderBand *header = ppGrupoStatus->HeaderBand();
    header->SetHeight(6.0);
    auto *grupo = Novo<TppDBText>(header, "ppDBGrupo", 0, 1.5, Largura, AlturaLinha);
    grupo->SetDataPipeline(ppCaixas);
    grupo->SetDataField(QStringLiteral("GRUPO"));
    grupo->SetFont(Fonte8Negrito);

    TppGroupFooterBand *footer = ppGrupoStatus->FooterBand();
    footer->SetHeight(6.0);
    auto *linha = Novo<TppLine>(footer, nullptr, 23, 0.5, 69, 0.5);
    linha->SetWeight(0.5);
    Rotulo(footer, nullptr, QStringLiteral("Caixas:"), 23, 1.2, 12, Fonte8Negrito);
    auto *caixas = Novo<TppDBCalc>(footer, "ppCalcCaixas", 35, 1.2, 15, AlturaLinha);
    caixas->SetDataPipeline(ppCaixas);
    caixas->SetDataField(QStringLiteral("NUMERO_CAIXA"));
    caixas->SetDBCalcType(TppDBCalc::CalcType::Count);
    caixas->SetResetGroup(ppGrupoStatus);
    caixas->SetDisplayFormat(QString::fromLatin1(Inteiro));
    caixas->SetFont(Fonte8Negrito);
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
    band->SetPrintHeight(TppPrintHeight::Dynamic);
    Campos(band, ppCaixas, ColunasCaixas, 0.1);
    auto *caminho = Novo<TppDBMemo>(band, "ppMemoCaminho", ColunaCaminho.esquerda, 0.1, ColunaCaminho.largura,
                                    AlturaLinha);
    caminho->SetDataPipeline(ppCaixas);
    caminho->SetDataField(QString::fromLatin1(ColunaCaminho.campo));
    caminho->SetFont(Fonte7);
    caminho->SetStretch(true);
}

void TRecolhimentoLayout::BuildFooter()
{
    TppFooterBand *band = ppRelatorio->FooterBand();
    band->setObjectName(QStringLiteral("ppFooterBand1"));
    band->SetHeight(5.3);
    auto *linha = Novo<TppLine>(band, nullptr, 0, 0, Largura, 0.5);
    linha->SetWeight(0.75);
    Rotulo(band, nullptr, QStringLiteral("Emissão:"), 180.0, 1.2, 13.0, Fonte8);
    auto *printed = Novo<TppSystemVariable>(band, "ppSystemVariable1", 193.0, 1.2, 30.0, AlturaLinha);
    printed->SetType(TppSystemVariable::VarType::PrintDateTime);
    printed->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    printed->SetFont(Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Página:"), 250.0, 1.2, 11.0, Fonte8);
    auto *page = Novo<TppSystemVariable>(band, "ppSystemVariable2", 261.0, 1.2, Largura - 261.0, AlturaLinha);
    page->SetType(TppSystemVariable::VarType::PageNo);
    page->SetFont(Fonte8);
    page->SetAlignment(TppAlignment::Right);
}

void TRecolhimentoLayout::Preenche(const ResultadoRecolhimento &resultado)
{
    const int idioma = siLang_Recolhimento->Language();
    // The source keeps the list alive while the report reads it.
    auto leitor = std::make_shared<std::unique_ptr<ListaRecolhimento::Leitor>>();
    ppCaixas->SetSource([leitor, lista = resultado.lista] { *leitor = lista ? lista->Le() : nullptr; },
                        [leitor, idioma](QVector<QVariant> &linha) {
                            CaixaRecolhimento c;
                            if (!*leitor || !(*leitor)->Proxima(c))
                                return false;
                            linha = Linha(c, idioma);
                            return true;
                        });

    const TotaisRecolhimento &t = resultado.totais;
    ppStatus->Clear();
    for (const TotaisRecolhimento::Linha &l : t.porStatus)
        ppStatus->AddRow({TraducaoRecolhimento::Texto(l.chave, idioma), l.caixas, l.peso});
    ppClientes->Clear();
    for (const TotaisRecolhimento::Linha &l : t.porCliente)
        ppClientes->AddRow({TraducaoRecolhimento::Texto(l.chave, idioma), l.caixas, l.peso});
    ppBalanco->Clear();
    for (const BalancoOrdem &b : resultado.balancos)
        ppBalanco->AddRow({double(b.idTabelaPcp), b.descricao, b.pesoCarcacas, b.pesoCaixas, b.pesoRecepcao,
                           b.PesoEntrada(), b.caixas, b.pesoProduzido, b.Rendimento(), b.semStatus});

    ppLblInicio->SetCaption(Tr("Início: %1 — empresa %2", idioma)
                                .arg(resultado.inicio.Descricao(
                                    [idioma](const QString &t) { return TraducaoRecolhimento::Texto(t, idioma); }))
                                .arg(qint64(resultado.inicio.codigoEmpresa)));
    ppLblTotais->SetCaption(Tr("Caixas encontradas: %1 (%2 kg)   Expedidas a clientes: %3 (%4 kg)   "
                               "Ordens no caminho: %5",
                               idioma)
                                .arg(FormatFloat(QString::fromLatin1(Inteiro), t.caixas),
                                     FormatFloat(QString::fromLatin1(Kg), t.peso),
                                     FormatFloat(QString::fromLatin1(Inteiro), t.caixasExpedidas),
                                     FormatFloat(QString::fromLatin1(Kg), t.pesoExpedido))
                                .arg(resultado.balancos.size()));
}
