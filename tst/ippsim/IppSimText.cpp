/*
 * Turns the argument texts of I++ commands into numbers, fields and lists, and turns numbers and
 * errors back into text. The functions share no state and can be called in any order. Numbers
 * skims a text and passes over what is not numeric, while ReadNumber accepts a text only if the
 * whole of it is one number. CountNumbers rests on Numbers, and FieldNames on Arguments.
 */
#include "IppSimText.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace ippsim {

std::string Number(double value)
{
    char text[64];
    // Negative zero compares equal to 0.0, so the literal takes its place and no minus sign is
    // printed.
    std::snprintf(text, sizeof text, "%.4f", value == 0.0 ? 0.0 : value);
    return text;
}

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> values;
    const char* p = text.c_str();
    while (*p != 0)
    {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        // No number begins here, so move on one character and try again: "X(1.5), Y(-2)" gives 1.5
        // and -2.
        if (end == p)
        {
            ++p;
            continue;
        }
        values.push_back(value);
        p = end;
    }
    return values;
}

long long NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Field(const std::string& arguments, const char* name)
{
    const std::string key = std::string(name) + "(";
    size_t at = 0;
    while ((at = arguments.find(key, at)) != std::string::npos)
    {
        // The match must begin a name, not end a longer one: looking for "A" passes over
        // "Tool.A(5)", where a '.' comes before it.
        if (at == 0 || arguments[at - 1] == ' ' || arguments[at - 1] == ',' || arguments[at - 1] == '(')
        {
            const size_t start = at + key.size();
            const size_t end = arguments.find(')', start);
            // The value runs to the first ')', so it cannot hold parentheses itself. An unclosed
            // field gives the same empty text as an absent one.
            return end == std::string::npos ? std::string() : arguments.substr(start, end - start);
        }
        at += key.size();
    }
    return std::string();
}

std::vector<std::string> Arguments(const std::string& text)
{
    std::vector<std::string> list;
    int depth = 0;
    bool quoted = false;
    std::string current;
    for (char c : text)
    {
        // Only a comma outside parentheses and quotes separates: "a(1,2), b" gives "a(1,2)" and
        // "b".
        if (c == ',' && depth == 0 && !quoted)
        {
            list.push_back(current);
            current.clear();
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == '(' && !quoted)
            ++depth;
        if (c == ')' && !quoted)
            --depth;
        // Blanks are dropped before an argument but kept inside and after it.
        if (!(current.empty() && c == ' '))
            current += c;
    }
    // A comma at the end adds no empty argument, though "a,,b" does give an empty one in the
    // middle.
    if (!current.empty())
        list.push_back(current);
    return list;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// On failure value is left untouched.
bool ReadNumber(const std::string& text, double& value)
{
    size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    const size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    // Counts the digits on both sides of the point, so "5." and ".5" pass but "." alone does not.
    size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.')
        ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++digits;
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
    {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        size_t exponent = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at, ++exponent;
        // An 'e' needs at least one digit after it: "1e" and "1e+" are refused.
        if (exponent == 0)
            return false;
    }
    const size_t end = at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at != text.size())
        return false;
    value = std::strtod(text.substr(start, end - start).c_str(), nullptr);
    return true;
}

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value == 0.0 ? 0.0 : value);
    return text;
}

std::string ErrorLine(int severity, int code, const std::string& text, const char* description)
{
    // The code is padded to four digits, 509 becoming 0509. Text and description go in as they
    // are, without escaping.
    char head[48];
    std::snprintf(head, sizeof head, "! Error(%d, %04d, \"", severity, code);
    return head + text + "\", \"" + description + "\")";
}

std::string Unquoted(const std::string& text)
{
    // The length check keeps a lone quote as it is, since it would count as both the first and the
    // last character.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

size_t CountNumbers(const std::string& arguments)
{
    return Numbers(arguments).size();
}

std::vector<std::string> FieldNames(const std::string& arguments)
{
    std::vector<std::string> names;
    for (std::string field : Arguments(arguments))
    {
        // Only empty parentheses are cut off: "X()" becomes "X", but "X(1)" stays whole.
        if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
            field.resize(field.size() - 2);
        names.push_back(field);
    }
    return names;
}

} // namespace ippsim
