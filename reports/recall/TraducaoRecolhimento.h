#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QObject;
class TsiLang;

// The recall form's and reports' texts in the module's three languages
// (1 Portuguese, 2 Spanish, 3 English), looked up by their Portuguese text,
// the language the code writes them in. The data (labels, products, the way
// that reached a box, customers) is not translated.
namespace TraducaoRecolhimento {

// Every text the table knows: {Portuguese, Spanish, English}.
const std::vector<QStringList> &Tabela();

// The text in a language; a text the table does not know, or a language
// outside 1..3, comes back as given.
QString Texto(const QString &portugues, int idioma);

// Gives the translator every caption under `raiz` that the table knows:
// report labels (TppLabel), form labels (TLabel) and drop-down items
// (QComboBox). Captions set later (filled in at run time) are not seen.
void Legendas(TsiLang *lang, QObject *raiz);

// The translator a form or layout attaches to the module's dispatcher
// ("siLangDispatcher_Main"), when there is one.
void Segue(TsiLang *lang);

} // namespace TraducaoRecolhimento
