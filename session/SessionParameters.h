#pragma once

#include <QString>

// The session parameters the host leaves for the module in the server table
// orvex.orvex_session: one row per parameter whose name starts with the five
// characters "*BDE*" (n_value the position, c_value the value).
//
// Reads them in n_value order into a parameter-list text, one
// "NAME=value" line each (every "*BDE*" removed from the name, a null value
// giving an empty one, each line ended by CR LF), then deletes every row with
// that prefix. Rows of other prefixes, a lower-case one included, are left
// alone. A row whose name or value holds a control character (a line break
// would add a line, another parameter, to the list) is left out of the text
// with a warning in the log, and deleted with the others. Runs on "Data_Base"; a failing statement throws, and nothing is
// deleted unless all rows were read.
QString LeParametrosSessao();
