#pragma once

#include "server/SqlType.h"

#include <QMetaType>
#include <QVariant>
#include <QtSql/qtsqlglobal.h>

// How the driver hands a column's values to Qt: the field type of each
// Oracle type, and NUMBER values under the query's numerical precision
// policy, as Qt documents the policies:
// - LowPrecisionInt32: int, a fraction cut off (a value beyond the range
//   of int stays a qlonglong rather than wrap);
// - LowPrecisionInt64: qlonglong, a fraction cut off;
// - LowPrecisionDouble: double;
// - HighPrecision: the number's exact text (integers of any size digit by
//   digit).
namespace orvex::server::FieldValue {

QMetaType fieldType(SqlType type, QSql::NumericalPrecisionPolicy policy);

QVariant fromInteger(qint64 value, QSql::NumericalPrecisionPolicy policy);
QVariant fromReal(double value, QSql::NumericalPrecisionPolicy policy);
// A NUMBER stored as text; the text itself when it is no number.
QVariant fromText(const QString &text, QSql::NumericalPrecisionPolicy policy);

} // namespace orvex::server::FieldValue
