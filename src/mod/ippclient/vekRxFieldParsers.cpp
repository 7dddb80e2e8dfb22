#include "vekRxFieldParsers.h"

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekIPPNumber.h"
#include "vekPattern.h"
#include "vekString.h"
#include "vekVPoint.h"

#include <cstring>

namespace
{
#define NUMBER_FIELD "\\( *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *\\)"

// "R(" at the start or after a separator; the number in register 2.
const char* const ROTARY_FIELD = "\\(^\\|[ ,(]\\)R(" NUMBER_FIELD ")";
// "Tool.A(a), Tool.B(b)": A in register 1, B in register 3.
const char* const TOOL_ANGLES = "Tool\\.A(" NUMBER_FIELD "), *Tool\\.B(" NUMBER_FIELD ")";
// X, Y, Z, A, B in registers 1, 3, 5, 7, 9; Tool.C is read and not used.
const char* const POSITION = "^X(" NUMBER_FIELD "), *Y(" NUMBER_FIELD "), *Z(" NUMBER_FIELD "), *Tool\\.A(" NUMBER_FIELD
                             "), *Tool\\.B(" NUMBER_FIELD "), *Tool\\.C(" NUMBER_FIELD ")$";
// Centre in registers 1, 3, 5, sphericity in 7.
const char* const SPHERE =
    "^SphereCentre(" NUMBER_FIELD ", *" NUMBER_FIELD ", *" NUMBER_FIELD " *), *Sphericity(" NUMBER_FIELD ")$";

#undef NUMBER_FIELD

// One number of the I++ grammar, read as the scan-data reader reads it: a number beyond the
// range of a double ("1e999") is refused, never read as infinite.
bool ReadNumber(const char* begin, const char* end, double& value)
{
    return vekIPPNumber::Read(begin, end, value);
}

bool ReadNumber(const vekString& text, double& value)
{
    return ReadNumber(text.GetString(), text.GetString() + text.Length(), value);
}

// The number of a register that matched; an empty one (blanks at most) is 0. False for a
// number out of range.
bool ReadMatched(const vekString& text, double& value)
{
    const char* begin = text.GetString();
    const char* end = begin + text.Length();
    while (begin < end && *begin == ' ')
        ++begin;
    value = 0.0;
    return begin == end || ReadNumber(begin, end, value);
}

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

const char* SkipSpaces(const char* p, const char* end)
{
    while (p < end && *p == ' ')
        ++p;
    return p;
}

// Sets what a one-number field names; false for a name that is no point field.
bool SetPointField(const char* name, size_t length, double value, vekVPoint& point)
{
    switch (name[0])
    {
    case 'X':
        point.GetPointRef().SetX(value);
        return true;
    case 'Y':
        point.GetPointRef().SetY(value);
        return true;
    case 'Z':
        point.GetPointRef().SetZ(value);
        return true;
    case 'E':
    case 'R':
        return true;
    case 'T':
        return length > 5 && (name[5] == 'A' || name[5] == 'B');
    default:
        return false;
    }
}
} // namespace

bool vekRxFieldParsers::ParsePointFields(const vekString& text, vekVPoint& point)
{
    // One pass over the text, field by field ("Name(...)" and separators), so a long line
    // costs its length and no more.
    const char* p = text.GetString();
    const char* const end = p + text.Length();
    if (p == end)
        return false;
    bool ok = true;
    while (p < end)
    {
        p = SkipSpaces(p, end);
        const char* const name = p;
        bool digits = false;
        while (p < end && IsNameChar(*p))
        {
            digits = digits || (*p >= '0' && *p <= '9');
            ++p;
        }
        const size_t nameLength = static_cast<size_t>(p - name);
        p = SkipSpaces(p, end);
        if (nameLength == 0 || p == end || *p != '(')
            return false;
        const char* const open = p + 1;
        const char* const close = static_cast<const char*>(std::memchr(open, ')', static_cast<size_t>(end - open)));
        if (close == nullptr)
            return false;
        p = close + 1;
        while (p < end && (*p == ' ' || *p == ','))
            ++p;
        const char* const comma = static_cast<const char*>(std::memchr(open, ',', static_cast<size_t>(close - open)));
        if (comma == nullptr)
        {
            double value = 0.0;
            if (!ReadNumber(open, close, value))
                return false;
            if (!SetPointField(name, nameLength, value, point))
                ok = false;
            continue;
        }
        // Three numbers under a name without digits: the vector.
        const char* const second = static_cast<const char*>(std::memchr(comma + 1, ',', static_cast<size_t>(close - comma - 1)));
        double ijk[3] = {0.0, 0.0, 0.0};
        if (digits || second == nullptr || std::memchr(second + 1, ',', static_cast<size_t>(close - second - 1)) != nullptr ||
            !ReadNumber(open, comma, ijk[0]) || !ReadNumber(comma + 1, second, ijk[1]) || !ReadNumber(second + 1, close, ijk[2]))
            return false;
        point.GetVectorRef().Set(ijk[0], ijk[1], ijk[2]);
    }
    return ok;
}

bool vekRxFieldParsers::HoldsNumberBeyondRange(const vekString& text)
{
    const char* p = text.GetString();
    const char* const end = p + text.Length();
    const auto digit = [end](const char* at) { return at < end && *at >= '0' && *at <= '9'; };
    while (p < end)
    {
        // A number starts with a digit, or a point before a digit, not inside a name.
        const bool starts = digit(p) || (*p == '.' && digit(p + 1));
        if (!starts || (p > text.GetString() && IsNameChar(p[-1]) && p[-1] != '.'))
        {
            ++p;
            continue;
        }
        const char* const first = p;
        while (digit(p))
            ++p;
        if (p < end && *p == '.')
            ++p;
        while (digit(p))
            ++p;
        if (p < end && (*p == 'e' || *p == 'E'))
        {
            const char* exponent = p + 1;
            if (exponent < end && (*exponent == '+' || *exponent == '-'))
                ++exponent;
            if (digit(exponent))
            {
                p = exponent;
                while (digit(p))
                    ++p;
            }
        }
        double value = 0.0;
        if (!ReadNumber(first, p, value))
            return true;
    }
    return false;
}

bool vekRxFieldParsers::ParseRotary(const vekString& text, double& value)
{
    thread_local vekPattern rotary(ROTARY_FIELD);
    if (!rotary.Match(text))
        return false;
    return ReadNumber(rotary.GetRegister(2), value);
}

bool vekRxFieldParsers::ParseToolAngles(const vekString& text, vekHeadOrientation& orientation)
{
    thread_local vekPattern angles(TOOL_ANGLES);
    if (!angles.Match(text))
        return false;
    double a = 0.0;
    double b = 0.0;
    if (!ReadNumber(angles.GetRegister(1), a) || !ReadNumber(angles.GetRegister(3), b))
        return false;
    orientation.SetAB(a, b);
    return true;
}

bool vekRxFieldParsers::ParsePosition(const vekString& text, vekCoordinate& place, vekHeadOrientation& orientation)
{
    thread_local vekPattern position(POSITION);
    if (!position.Match(text))
        return false;
    double values[5] = {};
    for (int i = 0; i < 5; ++i)
        if (!ReadMatched(position.GetRegister(1 + 2 * i), values[i]))
            return false;
    place = vekCoordinate(values[0], values[1], values[2]);
    orientation = vekHeadOrientation(values[3], values[4]);
    return true;
}

bool vekRxFieldParsers::ParseSphere(const vekString& text, vekCoordinate& centre, double& sphericity)
{
    thread_local vekPattern sphere(SPHERE);
    if (!sphere.Match(text))
        return false;
    double values[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!ReadMatched(sphere.GetRegister(1 + 2 * i), values[i]))
            return false;
    centre = vekCoordinate(values[0], values[1], values[2]);
    sphericity = values[3];
    return true;
}
