#pragma once

#include <QString>
#include <vector>

namespace orvex::server {

// A stored procedure as the server keeps it: parameters IN, OUT or IN OUT,
// and a body of assignments to the parameters (name := expression;) and
// NULL statements. Each expression is evaluated as a query of dual with the
// procedure's parameters bound, so it may use anything a SELECT list may.
// Read from the text of CREATE [OR REPLACE] PROCEDURE; anything else in it
// fails with ORA-00900 and says what is not supported.
struct StoredProcedure
{
    struct Parameter
    {
        QString name; // as Oracle keeps it: upper case unless quoted
        bool in = true;
        bool out = false;
    };
    struct Assignment
    {
        int target = 0;     // index of the parameter assigned
        QString expression; // Oracle text; parameters as :P1..:Pn (their index + 1)
    };

    QString name; // as Oracle keeps it
    bool replace = false; // CREATE OR REPLACE
    std::vector<Parameter> params;
    std::vector<Assignment> body;

    // Throws SqlError.
    static StoredProcedure parse(const QString &source);
    // The parameter named key (an Oracle name key), or -1.
    int indexOf(const QString &key) const;
    // The query that evaluates an assignment's expression.
    static QString evaluation(const Assignment &a) { return QStringLiteral("SELECT (%1) FROM dual").arg(a.expression); }
    // The bind name of parameter index (without the colon).
    static QString bindName(int index) { return QStringLiteral("P%1").arg(index + 1); }
};

} // namespace orvex::server
