#pragma once
// The text a stored format writes for a double: the shortest text that reads back as
// exactly the same double, whatever the locale. 0.1 gives "0.1", 10.0 "10",
// 3.3333333333333335 all 17 digits, 4e-9 "4e-09", -0.0 "-0"; infinities and NaN give
// "inf", "-inf" and "nan" (which strtod reads back).

#include "vekString.h"

class vekDoubleText
{
public:
    static vekString Shortest(double value);
};
