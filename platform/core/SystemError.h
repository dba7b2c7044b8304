#pragma once

#include <QString>

// The system's reason for an errno value, in Portuguese ("sem espaço no
// dispositivo"); values without a text of our own get the C library's.
QString SystemErrorText(int error);
