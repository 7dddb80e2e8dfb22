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

int CheckedDoubleToInt(double value, const char* file, int line)
{
    if (value > static_cast<double>(INT_MAX))
    {
        ReportCastError(file, line, vekCAST_ABOVE_MAX);
        return INT_MAX;
    }
    if (value < static_cast<double>(INT_MIN))
    {
        ReportCastError(file, line, vekCAST_ABOVE_MIN);
        return INT_MIN;
    }
    return value == value ? static_cast<int>(value) : 0;
}
