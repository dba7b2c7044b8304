#pragma once

#include "server/SqlError.h"

namespace orvex::server {

// Counts the nesting of a statement while the parser or the translator walks
// it. The walkers recurse once per level, so a statement nested deeper than
// MaxDepth fails with Oracle's ORA-03095 instead of exhausting the stack.
// Parentheses, subqueries, NOTs and signs, joins and blocks each add a level,
// and so does every further term of an operator chain: a OR b OR c is as
// deep as the tree it makes.
class SqlNesting
{
public:
    static constexpr int MaxDepth = 1000;

    // One level (enter false: none yet, only those deeper() adds) for as long
    // as the object lives; depth is the walker's counter.
    explicit SqlNesting(int &depth, bool enter = true) : m_depth(depth)
    {
        if (enter)
            deeper();
    }
    ~SqlNesting() { m_depth -= m_levels; }
    SqlNesting(const SqlNesting &) = delete;
    SqlNesting &operator=(const SqlNesting &) = delete;

    void deeper()
    {
        ++m_levels;
        if (++m_depth > MaxDepth)
            throw SqlError(QStringLiteral("ORA-03095"),
                           QStringLiteral("expression level is too deep, maximum %1").arg(MaxDepth));
    }

private:
    int &m_depth;
    int m_levels = 0;
};

} // namespace orvex::server
