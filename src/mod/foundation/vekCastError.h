#pragma once
// Process-wide reporting of numeric conversions that leave their target type's range.
// A failed range check does not stop the conversion: it is reported here and the caller
// goes on with the value a plain conversion gives.

// Receives (source file, line of the check, message); the answer is not used by the checks.
using vekCastErrorHandler = int (*)(const char* file, int line, const char* message);

// The messages of the range checks.
inline constexpr const char* vekCAST_ABOVE_MAX = "Incorrect conversion! Casting value that is above type's MAX";
inline constexpr const char* vekCAST_ABOVE_MIN = "Incorrect conversion! Casting value that is above type's MIN";
inline constexpr const char* vekCAST_UNSIGNED_ABOVE_INT_MAX =
    "Incorrect conversion! Trying to cast an unsigned int bigger than int's MAX.";

// Calls the current handler with the three arguments and answers its result.
// The initial handler does nothing and answers 0.
int ReportCastError(const char* file, int line, const char* message);

// Installs the handler and answers the previous one. Null installs the do-nothing handler.
vekCastErrorHandler SetCastErrorHandler(vekCastErrorHandler handler);

// The one form of source name in reports: the file's name without its folders.
constexpr const char* vekSourceName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p != 0; ++p)
    {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}

// The range check of a conversion: a value above high is reported as vekCAST_ABOVE_MAX,
// one below low (or not a number) as vekCAST_ABOVE_MIN, with the source name and line.
// Answers whether the value lies in the range; the caller decides what a value outside
// becomes.
bool CheckCastRange(double value, double low, double high, const char* source, int line);
#define VEK_CHECK_CAST_RANGE(value, low, high) \
    CheckCastRange(static_cast<double>(value), static_cast<double>(low), static_cast<double>(high), vekSourceName(__FILE__), __LINE__)

// The value truncated towards zero into an int. Outside the int range it is reported as
// CheckCastRange does and clamped to the nearest limit; not a number gives 0. `clamped` (may be
// null) tells whether the value was out of range.
int ClampToIntReported(double value, const char* file, int line, bool* clamped = nullptr);
