#pragma once

#include "platform/report/TppComponent.h"

#include <QString>
#include <cstddef>

class TppDataPipeline;
class TppLabel;

// Building blocks of the recall and origin layouts: fonts, one line's
// height, columns given as data, and the elements made from them.
namespace ElementosLayout {

inline constexpr double AlturaLinha = 3.6;

extern const TppFont Fonte7;
extern const TppFont Fonte8;
extern const TppFont Fonte8Negrito;
extern const TppFont Fonte14Negrito;

// A column of a list: the field, its title, where it stands (mm from the
// left margin) and how it prints.
struct Coluna
{
    const char *campo;
    const char *titulo;
    double esquerda;
    double largura;
    const char *formato;
    bool direita;
};

template <class T>
T *Novo(QObject *parent, const char *name, double left, double top, double width, double height)
{
    T *element = new T(parent);
    if (name)
        element->setObjectName(QString::fromLatin1(name));
    element->SetBounds(left, top, width, height);
    return element;
}

TppLabel *Rotulo(QObject *parent, const char *name, const QString &caption, double left, double top, double width,
                 const TppFont &font, bool direita = false);

// The titles of the columns, bold, at `top` of the band.
void Titulos(QObject *band, const Coluna *colunas, size_t n, double top);
// The columns' fields over the pipeline, at `top` of the band.
void Campos(QObject *band, TppDataPipeline *pipeline, const Coluna *colunas, size_t n, double top);

template <size_t N>
void Titulos(QObject *band, const Coluna (&colunas)[N], double top)
{
    Titulos(band, colunas, N, top);
}

template <size_t N>
void Campos(QObject *band, TppDataPipeline *pipeline, const Coluna (&colunas)[N], double top)
{
    Campos(band, pipeline, colunas, N, top);
}

} // namespace ElementosLayout
