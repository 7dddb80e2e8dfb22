#pragma once
// Reading and writing the texts of I++ lines: numbers, arguments, fields and error lines.

#include <map>
#include <string>
#include <vector>

namespace ippsim {

// A number with four decimals ("-0" written as "0").
std::string Number(double value);

// Every number in the text, in order.
std::vector<double> Numbers(const std::string& text);

// Milliseconds of the wall clock, for the log's time column.
long long NowMilliseconds();

// The value inside "<name>(...)" in the arguments, or empty.
std::string Field(const std::string& arguments, const char* name);

// The top-level arguments of "a(), b(c), d".
std::vector<std::string> Arguments(const std::string& text);

// The text in lower case (ASCII).
std::string Lower(std::string text);

// Whether the texts are equal ignoring ASCII letter case.
bool SameText(const std::string& a, const char* b);

// A real number as I++ writes it: sign, digits with a decimal point anywhere (or none), an
// exponent with 'e' or 'E'; nothing else around it but blanks.
bool ReadNumber(const std::string& text, double& value);

// The number with that many decimals ("-0" written as "0").
std::string Fixed(double value, int decimals);

// "! Error(severity, code, "text", "description")".
std::string ErrorLine(int severity, int code, const std::string& text, const char* description);

// The text without the double quotes around it, if it has them.
std::string Unquoted(const std::string& text);

// How many numbers the arguments hold.
size_t CountNumbers(const std::string& arguments);

// The field names of a report format, "X(), Y(), IJK()" giving X, Y, IJK.
std::vector<std::string> FieldNames(const std::string& arguments);

} // namespace ippsim
