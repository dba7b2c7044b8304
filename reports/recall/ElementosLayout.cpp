/*
 * Builds report elements from column tables: Titulos puts a bold label per column and Campos a
 * pipeline-bound text per column at the same left and width, so each title lines up over its
 * field.
 */
#include "reports/recall/ElementosLayout.h"

#include "platform/report/TppDBText.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppMemPipeline.h"

namespace ElementosLayout {

const TppFont Fonte7("Arial", 7);
const TppFont Fonte8("Arial", 8);
const TppFont Fonte8Negrito("Arial", 8, true);
const TppFont Fonte14Negrito("Arial", 14, true);

TppLabel *Rotulo(QObject *parent, const char *name, const QString &caption, double left, double top, double width,
                 const TppFont &font, bool direita)
{
    // Every label is one line tall (AlturaLinha).
    auto *label = Novo<TppLabel>(parent, name, left, top, width, AlturaLinha);
    label->SetCaption(caption);
    label->SetFont(font);
    if (direita)
        label->SetAlignment(TppAlignment::Right);
    return label;
}

void Titulos(QObject *band, const Coluna *colunas, size_t n, double top)
{
    for (size_t i = 0; i < n; ++i) {
        const Coluna &c = colunas[i];
        // Titles are read as UTF-8 so accented captions come out right; the element is left
        // unnamed.
        Rotulo(band, nullptr, QString::fromUtf8(c.titulo), c.esquerda, top, c.largura, Fonte8Negrito, c.direita);
    }
}

void Campos(QObject *band, TppDataPipeline *pipeline, const Coluna *colunas, size_t n, double top)
{
    for (size_t i = 0; i < n; ++i) {
        const Coluna &c = colunas[i];
        auto *text = Novo<TppDBText>(band, nullptr, c.esquerda, top, c.largura, AlturaLinha);
        text->SetDataPipeline(pipeline);
        // Field names and formats are read as Latin-1.
        text->SetDataField(QString::fromLatin1(c.campo));
        text->SetFont(Fonte7);
        // A null format sets no display format.
        if (c.formato)
            text->SetDisplayFormat(QString::fromLatin1(c.formato));
        if (c.direita)
            text->SetAlignment(TppAlignment::Right);
    }
}

} // namespace ElementosLayout
