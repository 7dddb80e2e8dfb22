#include "vekCastError.h"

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
    const bool above = !(value <= 2147483647.0);
    const bool below = value < -2147483648.0;
    if (clamped)
        *clamped = above || below;
    if (above)
    {
        ReportCastError(file, line, vekCAST_ABOVE_MAX);
        return 2147483647;
    }
    if (below)
    {
        ReportCastError(file, line, vekCAST_ABOVE_MIN);
        return -2147483647 - 1;
    }
    return static_cast<int>(value);
}
