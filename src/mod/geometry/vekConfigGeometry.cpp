// The configuration accessor's vector and coordinate values. They live in this module,
// which owns the geometric types, so that the foundation module never depends on it.

#include "vekConfig.h"

#include "vekCoordinate.h"
#include "vekStringArray.h"
#include "vekVector.h"

#include <cstdlib>

// The answer refers to a static that the next call of this method overwrites, so a caller that
// needs two values copies the first.
const vekCoordinate& vekConfig::ReadSectionCoordinate(const char* section, const char* key,
                                                      const vekCoordinate& def) const
{
    static vekCoordinate result;
    // The default goes in first, so a missing key, an empty value or text without three numbers
    // answers the default.
    result = def;
    vekString value;
    if (Lookup(section, key, value, VALUE_BUFFER) && !value.IsEmpty())
        result.FromString(value);
    return result;
}

const vekVector& vekConfig::ReadVector(const char* key, const vekVector& def) const
{
    static vekVector result;
    result = def;
    vekString value;
    if (Lookup(m_section, key, value, VALUE_BUFFER) && !value.IsEmpty())
        result.FromString(value);
    return result;
}

const vekCoordinate& vekConfig::ReadCoordinate(const char* key, const vekCoordinate& def) const
{
    static vekCoordinate result;
    result = def;
    vekString value;
    if (Lookup(m_section, key, value, VALUE_BUFFER) && !value.IsEmpty())
        result.FromString(value);
    return result;
}

// Each piece replaces one component: a value with a single piece sets X and keeps the default's Y.
// Z is always the default's, and atof turns a piece that is not a number into 0.
const vekCoordinate& vekConfig::ReadPoint2D(const char* key, const vekCoordinate& def) const
{
    static vekCoordinate result;
    result = def;
    vekString value;
    if (!Lookup(m_section, key, value, SHORT_BUFFER))
        return result;
    vekStringArray pieces;
    pieces.Tokenise(value, ",");
    if (pieces.GetCount() > 0)
        result.SetX(std::atof(pieces.GetString(0)));
    if (pieces.GetCount() > 1)
        result.SetY(std::atof(pieces.GetString(1)));
    return result;
}

bool vekConfig::WriteVector(const char* key, const vekVector& vector)
{
    return WriteString(key, FormatTriple(vector.GetI(), vector.GetJ(), vector.GetK()));
}

bool vekConfig::WriteCoordinate(const char* key, const vekCoordinate& coordinate)
{
    return WriteString(key, FormatTriple(coordinate.GetX(), coordinate.GetY(), coordinate.GetZ()));
}

// WriteCoordinate has no section argument, so the given section is made current for the length of
// the write.
bool vekConfig::WriteSectionCoordinate(const char* section, const char* key, const vekCoordinate& coordinate)
{
    const vekString previous = SetSection(section);
    const bool written = WriteCoordinate(key, coordinate);
    // The earlier section comes back whether or not the write succeeded; if its name was empty,
    // the given section stays current.
    if (!previous.IsEmpty())
        SetSection(previous);
    return written;
}
