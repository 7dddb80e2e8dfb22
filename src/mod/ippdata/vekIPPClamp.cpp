#include "vekIPPClamp.h"

#include "vekProperty.h"

#include <cmath>
#include <cstdint>

namespace
{
// A limit read as an integer: a double is truncated toward zero and kept within the
// integer range; false for a double that is not a number.
bool ReadIntLimit(const vekProperty& limit, int& out)
{
    if (limit.GetType() != vekProperty::TYPE_DOUBLE)
    {
        out = limit.GetInt();
        return true;
    }
    const double value = limit.GetDouble();
    if (std::isnan(value))
        return false;
    if (value >= static_cast<double>(INT32_MAX))
        out = INT32_MAX;
    else if (value <= static_cast<double>(INT32_MIN))
        out = INT32_MIN;
    else
        out = static_cast<int>(value);
    return true;
}

// The value raised to the low limit, then lowered to the high one; true when neither moved it.
template <typename T>
bool RaiseThenLower(T low, T high, T& value)
{
    bool inside = true;
    if (value < low)
    {
        value = low;
        inside = false;
    }
    if (value > high)
    {
        value = high;
        inside = false;
    }
    return inside;
}
} // namespace

bool ClampDouble(double low, double high, double& value)
{
    if (std::isnan(low) || std::isnan(high) || std::isnan(value))
        return false;
    return RaiseThenLower(low, high, value);
}

bool ClampInt(int low, int high, int& value)
{
    return RaiseThenLower(low, high, value);
}

bool ClampProperty(const vekProperty& low, const vekProperty& high, vekProperty& value)
{
    switch (value.GetType())
    {
    case vekProperty::TYPE_DOUBLE:
    {
        double number = value.GetDouble();
        const bool inside = ClampDouble(low.GetDouble(), high.GetDouble(), number);
        value.SetDouble(number);
        return inside;
    }
    case vekProperty::TYPE_INT:
    {
        int number = value.GetInt();
        int lowLimit = 0;
        int highLimit = 0;
        if (!ReadIntLimit(low, lowLimit) || !ReadIntLimit(high, highLimit))
            return false;
        const bool inside = ClampInt(lowLimit, highLimit, number);
        value.SetInt(number);
        return inside;
    }
    default:
        return true;
    }
}
