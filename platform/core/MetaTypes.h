#pragma once

// Which of Qt's value types hold numbers, for the code that converts values
// between Qt, the database and the printed page. A bool is not a number
// here; code that stores it as 0/1 says so itself.
bool IsIntegerTypeId(int typeId); // int, long, long long, short and their unsigned forms
bool IsFloatTypeId(int typeId);   // double, float
bool IsNumberTypeId(int typeId);  // either of the above
