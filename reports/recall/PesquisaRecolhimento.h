#pragma once

#include "reports/recall/Recolhimento.h"

#include <QString>

// What the recall form offers for the key of each kind of start: the lookup
// dialog's statement (F3; the key is its first column, the search goes on
// the second) and the caption beside the key that says what to type.
namespace PesquisaRecolhimento {

// The statement for the lookup of a kind of start, the company written from
// its number only; empty for a label (no list to pick from).
QString Sql(InicioRecolhimento::Tipo tipo, double empresa);

// What to type in the key, in Portuguese (the form translates it).
QString Dica(InicioRecolhimento::Tipo tipo);

} // namespace PesquisaRecolhimento
