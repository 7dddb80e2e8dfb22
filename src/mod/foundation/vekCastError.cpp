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

vekCastErrorHandler SetCastErrorHandler(vekCastErrorHandler handler)
{
    const vekCastErrorHandler previous = s_castErrorHandler;
    s_castErrorHandler = handler != nullptr ? handler : IgnoreCastError;
    return previous;
}

int ClampToIntReported(double value, const char* file, int line, bool* clamped)
{
    const bool notNumber = value != value;
    const bool above = value > static_cast<double>(INT_MAX);
    const bool below = value < static_cast<double>(INT_MIN);
    if (clamped != nullptr)
        *clamped = notNumber || above || below;
    if (notNumber || above)
    {
        ReportCastError(file, line, vekCAST_ABOVE_MAX);
        return notNumber ? 0 : INT_MAX;
    }
    if (below)
    {
        ReportCastError(file, line, vekCAST_ABOVE_MIN);
        return INT_MIN;
    }
    return static_cast<int>(value);
}
