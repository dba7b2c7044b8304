/*
 * Builds the texts and checks behind a recall: the start's header name and file name, a box's
 * customer text, and an order's yield with its plausibility flag. The yield range comes from the
 * user's settings. Whatever range Configurada returns is the one Confere uses to set verificar.
 */
#include "reports/recall/Recolhimento.h"

#include "platform/core/UserSettings.h"

QString InicioRecolhimento::Descricao(const std::function<QString(const QString &)> &Traduz) const
{
    // Every fixed text goes through tr, so with no Traduz the Portuguese stays as written.
    const auto tr = [&Traduz](const char *portugues) {
        const QString texto = QString::fromUtf8(portugues);
        return Traduz ? Traduz(texto) : texto;
    };
    // Going through qint64 prints a key such as 1234567 whole, rather than in the 'g' format
    // QString::number gives a double.
    const QString n = QString::number(qint64(numero));
    const QString periodo = tr(" (%1 a %2)").arg(dataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                                                 dataFinal.toString(QStringLiteral("dd/MM/yyyy")));
    switch (tipo) {
    case Tipo::LoteAbate: return tr("Lote %1").arg(n);
    case Tipo::Gta: return tr("GTA %1").arg(texto);
    case Tipo::Propriedade: return tr("Propriedade %1").arg(n) + periodo;
    case Tipo::Produtor: return tr("Produtor %1").arg(n) + periodo;
    case Tipo::Recepcao: return tr("Recepção %1").arg(n);
    case Tipo::Ordem: return tr("OP %1").arg(n);
    case Tipo::Etiqueta: return tr("Etiqueta %1").arg(texto);
    case Tipo::NotaFornecedor:
        // The series is appended only when texto is set: supplier 55, invoice 900, series "1"
        // gives "Fornecedor 55 NF 900 série 1".
        return tr("Fornecedor %1 NF %2").arg(n).arg(qint64(notaEntrada))
               + (texto.isEmpty() ? QString() : tr(" série %1").arg(texto));
    }
    return {};
}

QString InicioRecolhimento::NomeArquivo(const QString &extensao) const
{
    QString nome = QStringLiteral("Recolhimento ") + Descricao();
    // A character from the set below, or one below code 32, becomes "-", so GTA key "12/3" with
    // "pdf" yields "Recolhimento GTA 12-3.pdf".
    for (QChar &c : nome)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('-');
    return nome + QLatin1Char('.') + extensao;
}

QString CaixaRecolhimento::ClienteTexto() const
{
    if (!codigoCliente)
        return {};
    // Pads to five digits but never cuts: 123 gives "00123 - NAME", and 1234567 stays whole.
    return QStringLiteral("%1 - %2").arg(codigoCliente, 5, 10, QLatin1Char('0')).arg(cliente);
}

double BalancoOrdem::Rendimento() const
{
    const double entrada = PesoEntrada();
    return entrada > 0 ? pesoProduzido / entrada * 100.0 : 0.0;
}

void BalancoOrdem::Confere(const FaixaRendimento &faixa)
{
    // With kg in, the yield must fall inside the range: 1100 made from 1000 is 110, above the
    // default 105, so verificar is set. With nothing in, only boxes made from nothing are marked.
    verificar = PesoEntrada() > 0 ? !faixa.Plausivel(Rendimento()) : pesoProduzido > 0;
}

FaixaRendimento FaixaRendimento::Configurada()
{
    FaixaRendimento faixa;
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    bool okMinimo = false, okMaximo = false;
    // A missing or non-numeric key leaves its ok flag false, so both keys must read as numbers for
    // either to apply.
    const double minimo = settings->value(QStringLiteral("recolhimento/rendimentoMinimo")).toDouble(&okMinimo);
    const double maximo = settings->value(QStringLiteral("recolhimento/rendimentoMaximo")).toDouble(&okMaximo);
    // A range that makes no sense keeps the defaults.
    if (okMinimo && okMaximo && minimo >= 0 && minimo < maximo) {
        faixa.minimo = minimo;
        faixa.maximo = maximo;
    }
    return faixa;
}
