/*
 * Three-way comparisons of two strings, as text without regard to case, as integers or as doubles,
 * answering -1, 0 or 1; the third argument is ignored.
 */
#include "vekCompareFunctions.h"

#include "vekString.h"

#include <strings.h>

int StringCmp(const vekString& a, const vekString& b, int)
{
    const int order = strcasecmp(a.GetString(), b.GetString());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int IntCmp(const vekString& a, const vekString& b, int)
{
    long x = 0;
    long y = 0;
    // Text that does not convert counts as 0 and so ties with "0".
    if (!a.GetAsLong(x))
        x = 0;
    if (!b.GetAsLong(y))
        y = 0;
    return x < y ? -1 : x > y ? 1 : 0;
}

int DoubleCmp(const vekString& a, const vekString& b, int)
{
    double x = 0.0;
    double y = 0.0;
    if (!a.GetAsDouble(x))
        x = 0.0;
    if (!b.GetAsDouble(y))
        y = 0.0;
    if (x < y)
        return -1;
    return x == y ? 0 : 1;
}
