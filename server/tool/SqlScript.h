#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvex::tool {

// One statement read from a script, with the line it starts on (1-based).
struct ScriptStatement
{
    QString text;
    int line = 0;
};

// Splits a script read line by line into statements, the way SQL*Plus does:
// a statement ends with ";" at the end of a line (the ";" is not part of
// it); a PL/SQL block (starting with BEGIN or DECLARE) ends with a line
// holding only "/", and keeps its own ";"s. A line holding only "/" also
// ends a plain statement. Quotes, quoted names and comments are followed
// across lines, so a ";" inside them ends nothing. Blank lines and comment
// lines between statements are skipped.
class SqlScript
{
public:
    // Adds one line (without its line break); returns the statement it
    // completes, if any.
    std::optional<ScriptStatement> addLine(const QString &line);

    // End of input: the statement left open (not terminated), if any.
    std::optional<ScriptStatement> finish();

private:
    enum class Lex { Code, Quote, QuotedName, BlockComment };

    // Scans a line from the current lexical state. Returns the position of
    // the line's last character of code (outside comments, not a blank), or
    // -1; codeIsTerminator tells whether that character is a ";" outside
    // quotes.
    int scan(const QString &line, bool *codeIsTerminator);
    std::optional<ScriptStatement> take(QString lastLine);
    static bool startsBlock(const QString &text);

    QStringList m_lines;
    int m_lineNumber = 0;
    int m_startLine = 0;
    Lex m_lex = Lex::Code;
};

} // namespace orvex::tool
