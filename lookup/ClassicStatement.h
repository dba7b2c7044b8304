#pragma once

#include <QString>

// The statement editing of the classic lookup, whose caller writes the whole
// SELECT (with the parameter WordSearch where the search pattern goes).

// The search modes of the classic lookup's radio buttons.
enum class TClassicMode { Conteudo, IniciadoPor, FinalizadoPor };

// The LIKE pattern bound to the parameter WordSearch: the word trimmed of
// blanks and control characters, in upper case, with percent signs by mode.
QString ClassicPattern(const QString &word, TClassicMode mode);

inline const QString kOrderAsc = QStringLiteral(" ASC /* ORDER ASC */");
inline const QString kOrderDesc = QStringLiteral(" DESC /* ORDER DESC */");

// Reorders a statement's text by a clicked column. The text is split at the
// first "where" and the first "order by" (plain, case-insensitive substring
// matches, not syntax): the part before them is kept, the WHERE part is kept
// trimmed, the ORDER BY part is dropped and replaced by
// " order by <quoted name>" with " ASC /* ORDER ASC */", or with
// " DESC /* ORDER DESC */" when the text already orders by that column
// ascending. When the old ORDER BY part is exactly the quoted name (the
// caller's own plain ascending order), the click orders descending.
QString ClassicOrderBy(const QString &text, const QString &fieldName);
