/*
 * Checks numeric conversions against a range and passes failures to one replaceable handler. The
 * handler pointer is never null, so ReportCastError calls it without a test.
 */
#include "vekCastError.h"

#include <climits>

namespace
{
int IgnoreCastError(const char*, int, const char*)
{
    return 0;
}

// Set while the program starts or while a unit test runs, on the thread that runs them.
vekCastErrorHandler s_castErrorHandler = IgnoreCastError;
}

int ReportCastError(const char* file, int line, const char* message)
{
    return s_castErrorHandler(file, line, message);
}

bool CheckCastRange(double value, double low, double high, const char* source, int line)
{
    if (value > high)
    {
        ReportCastError(source, line, vekCAST_ABOVE_MAX);
        return false;
    }
    // Written as a negation so that not-a-number, for which every comparison is false, fails here.
    if (!(value >= low))
    {
        ReportCastError(source, line, vekCAST_ABOVE_MIN);
        return false;
    }
    return true;
}

vekCastErrorHandler SetCastErrorHandler(vekCastErrorHandler handler)
{
    const vekCastErrorHandler previous = s_castErrorHandler;
    s_castErrorHandler = handler != nullptr ? handler : IgnoreCastError;
    // The caller can pass this answer back in to restore the earlier handler.
    return previous;
}

int ClampToIntReported(double value, const char* file, int line, bool* clamped)
{
    const bool inRange = CheckCastRange(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX), file, line);
    if (clamped != nullptr)
        *clamped = !inRange;
    if (inRange)
        return static_cast<int>(value);
    // Only not-a-number differs from itself. It must be caught before the sign test, which would
    // turn it into INT_MIN.
    if (value != value)
        return 0;
    return value > 0 ? INT_MAX : INT_MIN;
}
