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

// The value truncated towards zero into an int. Beyond the int range it is reported with the
// caller's file and line (vekCAST_ABOVE_MAX or vekCAST_ABOVE_MIN) and clamped to the nearest
// limit; not a number is reported as above the maximum and gives 0. `clamped` (may be null)
// tells whether the value was out of range.
int ClampToIntReported(double value, const char* file, int line, bool* clamped = nullptr);
