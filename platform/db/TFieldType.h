#pragma once

#include <QMetaType>

// Data types of fields and parameters.
enum TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftDate,
    ftDateTime,
    ftBlob
};

// The field type for a Qt value type (QMetaType id); ftUnknown when none fits.
TFieldType FieldTypeFromMetaType(int metaTypeId);
// The Qt value type in which a value of that field type travels.
QMetaType MetaTypeOfFieldType(TFieldType type);
