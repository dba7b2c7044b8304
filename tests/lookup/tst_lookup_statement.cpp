// The statement editing of the lookup dialogs, without a window or a
// database: predicates, the search line between the markers, the classic
// dialog's reordering of a statement's text.
#include "framework/StatementMarkers.h"
#include "lookup/ClassicStatement.h"
#include "lookup/SearchStatement.h"
#include "platform/core/TStrings.h"

#include <QTest>

// Tests the string-level helpers behind the lookup dialogs' statements, with no window or
// database. Each _data table feeds a slot that fetches its columns and compares a helper's output.
// BuildPredicate turns an operator item and a raw word into predicate text with the
// :PALAVRA_PESQUISA bind plus a parameter value. CaseValue and ColumnExpression shape the word and
// the column for a case option before SearchLine joins them, and ApplySearchLine places that line
// between the markers. The classic helpers build LIKE patterns and rewrite a statement's order by
// clause.
class tst_lookup_statement : public QObject
{
    Q_OBJECT
private slots:
    // Every operator item of both lists, and what reaches the parameter:
    // the value trimmed of blanks and control characters, % and _ kept.
    void predicates_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        // The trailing tab is trimmed before Contendo wraps the word, so " pican\t" becomes
        // "%pican%".
        QTest::newRow("contendo") << "Contendo" << " pican\t" << "LIKE :PALAVRA_PESQUISA" << "%pican%";
        QTest::newRow("iniciado") << "Iniciado" << "pican" << "LIKE :PALAVRA_PESQUISA" << "pican%";
        QTest::newRow("finalizado") << "Finalizado" << "suína" << "LIKE :PALAVRA_PESQUISA" << "%suína";
        // A word of blanks trims to empty, and Contendo still adds both wildcards, giving "%%".
        QTest::newRow("contendo vazio") << "Contendo" << "   " << "LIKE :PALAVRA_PESQUISA" << "%%";
        // % and _ typed by the user are not escaped, so they reach the LIKE as wildcards.
        QTest::newRow("curingas ficam") << "Contendo" << "50%_x" << "LIKE :PALAVRA_PESQUISA" << "%50%_x%";
        QTest::newRow("aspa no valor") << "Iniciado" << "d'angola" << "LIKE :PALAVRA_PESQUISA" << "d'angola%";
        // The text only ever holds the bind name, so quotes in the word stay in the parameter
        // value and never enter the statement text.
        QTest::newRow("injecao fica valor") << "=" << "1' or '1'='1" << "= :PALAVRA_PESQUISA" << "1' or '1'='1";
        QTest::newRow("igual") << "=" << "5" << "= :PALAVRA_PESQUISA" << "5";
        QTest::newRow("menor") << "<" << "5" << "< :PALAVRA_PESQUISA" << "5";
        QTest::newRow("menor igual") << "<=" << "5" << "<= :PALAVRA_PESQUISA" << "5";
        QTest::newRow("maior") << ">" << "5" << "> :PALAVRA_PESQUISA" << "5";
        QTest::newRow("maior igual") << ">=" << "5" << ">= :PALAVRA_PESQUISA" << "5";
        // The control characters \x01 and \x02 are stripped along with the blanks, leaving "5".
        QTest::newRow("diferente") << "<>" << "\x01 5 \x02" << "<> :PALAVRA_PESQUISA" << "5";
    }
    void predicates()
    {
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QString, text);
        QFETCH(QString, value);
        // BuildPredicate takes no case option; case handling is checked separately in searchLines.
        const TPredicate p = BuildPredicate(operador, valor);
        QCOMPARE(p.Text, text);
        QCOMPARE(p.Value, value);
    }

    // The column goes in as a double-quoted identifier whatever its name; the
    // case options pick the function and the case of the word.
    void searchLines_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        // Maiuscula wraps the column in Upper and upper-cases the word, accented letters included:
        // "açém" becomes "AÇÉM".
        QTest::newRow("maiúsculas") << "Descrição" << int(TCaseOption::Maiuscula) << "açém"
                                    << "WHERE Upper(\"Descrição\") LIKE :PALAVRA_PESQUISA" << "%AÇÉM%";
        QTest::newRow("minúsculas") << "Descrição" << int(TCaseOption::Minuscula) << "ÓRGÃOS"
                                    << "WHERE Lower(\"Descrição\") LIKE :PALAVRA_PESQUISA" << "%órgãos%";
        QTest::newRow("idêntico") << "Data Programação" << int(TCaseOption::Identico) << "Fraldinha"
                                  << "WHERE \"Data Programação\" LIKE :PALAVRA_PESQUISA" << "%Fraldinha%";
        // A double quote inside the column name is doubled within the quoted identifier, so a"b
        // becomes "a""b".
        QTest::newRow("aspas no nome") << "a\"b" << int(TCaseOption::Identico) << "x"
                                       << "WHERE \"a\"\"b\" LIKE :PALAVRA_PESQUISA" << "%x%";
    }
    void searchLines()
    {
        QFETCH(QString, column);
        QFETCH(int, option);
        QFETCH(QString, word);
        QFETCH(QString, line);
        QFETCH(QString, value);
        const auto caseOption = TCaseOption(option);
        // CaseValue adjusts the word before Contendo wraps it, so "açém" with Maiuscula gives
        // "%AÇÉM%".
        const TPredicate p = BuildPredicate("Contendo", CaseValue(word, caseOption));
        QCOMPARE(SearchLine(ColumnExpression(column, caseOption), p), line);
        QCOMPARE(p.Value, value);
    }

    void operatorLists()
    {
        // Both lists hold the same nine items; only the order of the three LIKE items differs.
        QCOMPARE(OperatorsIniciadoFirst(), (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=",
                                                        ">", ">=", "<>"}));
        QCOMPARE(OperatorsContendoFirst(), (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=",
                                                        ">", ">=", "<>"}));
    }

    // Where the search line goes: right after the last WHERE marker, in place
    // of an earlier search line, before the ORDER BY marker and its order
    // line; a marker text inside the caller's statement never wins.
    void searchLinePositions_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Each marker is compared as a whole line of the statement.
        const QString W = kWhereMarker, O = kOrderByMarker;
        QTest::newRow("primeira pesquisa")
            << QStringList{"SELECT * FROM (", "select 1 A from dual", ")", W, O}
            << QStringList{"SELECT * FROM (", "select 1 A from dual", ")", W, "NOVA", O};
        QTest::newRow("troca a anterior")
            << QStringList{"SELECT * FROM (", "q", ")", W, "VELHA", O}
            << QStringList{"SELECT * FROM (", "q", ")", W, "NOVA", O};
        QTest::newRow("mantém a ordem")
            << QStringList{"SELECT * FROM (", "q", ")", W, "VELHA", O, "ORDER BY \"A\""}
            << QStringList{"SELECT * FROM (", "q", ")", W, "NOVA", O, "ORDER BY \"A\""};
        // Here the marker texts sit inside a longer query line, so only the standalone W line
        // decides where NOVA goes.
        QTest::newRow("marcadores dentro da consulta")
            << QStringList{"SELECT * FROM (", "select 1 A from dual " + W + " " + O, ")", W, O}
            << QStringList{"SELECT * FROM (", "select 1 A from dual " + W + " " + O, ")", W, "NOVA", O};
        // With no markers, W, the search line and O are appended after the statement.
        QTest::newRow("sem marcadores")
            << QStringList{"select 1 A from dual"}
            << QStringList{"select 1 A from dual", W, "NOVA", O};
    }
    void searchLinePositions()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // ApplySearchLine edits this list in place; sql.Lines() is then compared whole.
        TStrings sql(before);
        ApplySearchLine(sql, "NOVA");
        QCOMPARE(sql.Lines(), after);
    }

    void trimBlanks()
    {
        // Characters up to and including the blank are removed from both ends; the blank between x
        // and y stays.
        QCOMPARE(TrimBlanks(" \t\r\n\x01x y\x1f "), QString("x y"));
        // 0x7f lies above the blank, so it is kept.
        QCOMPARE(TrimBlanks("\x7f"), QString("\x7f")); // only up to the blank
        QCOMPARE(TrimBlanks(""), QString());
    }

    void classicPatterns()
    {
        // The classic pattern trims and upper-cases the word before adding wildcards.
        QCOMPARE(ClassicPattern(" açém ", TClassicMode::Conteudo), QString("%AÇÉM%"));
        QCOMPARE(ClassicPattern("pic", TClassicMode::IniciadoPor), QString("PIC%"));
        QCOMPARE(ClassicPattern("50%_", TClassicMode::FinalizadoPor), QString("%50%_"));
        QCOMPARE(ClassicPattern("", TClassicMode::Conteudo), QString("%%"));
        // An empty word with IniciadoPor yields a lone %.
        QCOMPARE(ClassicPattern("", TClassicMode::IniciadoPor), QString("%"));
    }

    // The classic dialog splits the text at the first "where" and the first
    // "order by" (as text, not syntax) and toggles the direction.
    void classicOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("result");
        const QString asc = kOrderAsc, desc = kOrderDesc;
        // With neither clause, the text is kept and " order by" with the quoted column and
        // kOrderAsc is appended.
        QTest::newRow("nem where nem order by")
            << "select A, B from T\r\n" << "B" << "select A, B from T\r\n order by \"B\"" + asc;
        QTest::newRow("só where")
            << "select A from T\r\nwhere   A > 1  \r\n" << "A"
            << "select A from T\r\n where A > 1 order by \"A\"" + asc;
        QTest::newRow("só order by")
            << "select A from T\r\norder by B desc\r\n" << "A" << "select A from T\r\n order by \"A\"" + asc;
        QTest::newRow("where e order by")
            << "select A from T\r\nWHERE upper(A) like :WordSearch\r\nORDER BY A\r\n" << "B"
            << "select A from T\r\n where upper(A) like :WordSearch order by \"B\"" + asc;
        // Ordering again by the same column that ends in kOrderAsc flips it to kOrderDesc; the
        // double space comes from the blank before "order by" plus the added leading blank.
        QTest::newRow("segundo clique desce")
            << "select A from T order by \"A\"" + asc + "\r\n" << "A"
            << "select A from T  order by \"A\"" + desc;
        QTest::newRow("terceiro clique sobe")
            << "select A from T order by \"A\"" + desc + "\r\n" << "A"
            << "select A from T  order by \"A\"" + asc;
        QTest::newRow("outra coluna sobe")
            << "select A from T order by \"A\"" + asc + "\r\n" << "B"
            << "select A from T  order by \"B\"" + asc;
        // The split is on text: "where" inside NOWHERE_X is found and rewritten, so the name is
        // broken into "NO where X".
        QTest::newRow("where dentro de um nome")
            << "select NOWHERE_X from T\r\n" << "NOWHERE_X"
            << "select NO where X from T order by \"NOWHERE_X\"" + asc;
        // An order by the same column with no direction counts as ascending, so the next click
        // gives descending.
        QTest::newRow("já ordenada pela coluna desce")
            << "select A from T\r\norder by \"A\"\r\n" << "A" << "select A from T\r\n order by \"A\"" + desc;
        QTest::newRow("aspas no nome")
            << "select 1 \"a\"\"b\" from dual\r\n" << "a\"b"
            << "select 1 \"a\"\"b\" from dual\r\n order by \"a\"\"b\"" + asc;
    }
    void classicOrder()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, result);
        // Row 545 shows that "WHERE" and "ORDER BY" in upper case are matched too.
        QCOMPARE(ClassicOrderBy(text, field), result);
    }
};

// The helpers under test create no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_lookup_statement)
#include "tst_lookup_statement.moc"
