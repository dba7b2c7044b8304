#pragma once

#include "server/SplitGroup.h"
#include "server/SqlType.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvex::server {

// A translated statement: what the driver runs on SQLite for one statement
// text. Parameters are numbered ?1..?n in the order of paramNames, one
// number per distinct name, shared by every step.
struct Plan
{
    enum Kind { Statements, SetRole, Commit, Rollback, AlterSession, CreateProcedure, DropProcedure, CallProcedure };

    struct Column
    {
        QString name;
        SqlType type = SqlType::Unknown;
    };

    Kind kind = Statements;
    QStringList steps;       // SQLite statements run in order
    bool atomic = false;     // a block: all steps or none
    bool select = false;     // one step whose rows are the result
    bool changesSchema = false;
    bool columnsKnown = true; // false: take names from SQLite (a * over an unknown source)
    std::vector<Column> columns;
    QStringList paramNames;
    QStringList zoneParams; // parameters written straight into a column WITH [LOCAL] TIME ZONE
    // Grouped inline views of a query: candidates from the translator; the
    // connection keeps those it computes in parts (their id is set).
    std::vector<SplitGroup> splitGroups;

    // SetRole
    QString role;
    QString password;
    QString passwordParam;
    bool roleNone = false;
    // AlterSession
    QString setting;
    QString settingValue;
    // CreateProcedure, DropProcedure, CallProcedure
    struct ProcedureArg
    {
        QString param;            // the bind parameter given for it, if any (OUT and IN OUT need one)
        QString sql;              // the SQLite query of its value
        SqlType type = SqlType::Unknown;
    };
    QString procedureName;
    QString procedureSource;
    std::vector<ProcedureArg> procedureArgs;
};

} // namespace orvex::server
