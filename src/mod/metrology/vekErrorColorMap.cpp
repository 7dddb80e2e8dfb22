/*
 * Answers two colour questions from one table: an error's tolerance class selects a row by number,
 * and a plain value selects a band that holds it. Each row is spread over three lists sharing an
 * index: the inherited band colours, m_classColours and m_bands.
 */
#include "vekErrorColorMap.h"

#include "vekColor.h"
#include "vekMeasuredError.h"

namespace {

// The band search keeps this far inside a band's limits.
constexpr double BAND_MARGIN = 1e-8;

vekColor Opaque(int red, int green, int blue)
{
    vekColor colour;
    colour.SetRGBA(red, green, blue, 255);
    return colour;
}

// The row of the class colour of each tolerance class.
int RowOfClass(int toleranceClass)
{
    switch (toleranceClass)
    {
    case vekMeasuredError::NEAR_UPPER:
        return 3;
    case vekMeasuredError::NEAR_LOWER:
        return 4;
    default:
        // Class 1 gives row 0, class 0 row 1 and class -1 row 2.
        return 1 - toleranceClass;
    }
}

} // namespace

vekErrorColorMap::vekErrorColorMap()
{
    struct Row
    {
        int red, green, blue;
        double limit1, limit2;
    };
    // The order is fixed by RowOfClass, which addresses these rows by number; further rows belong
    // after them.
    const Row rows[] = {
        {230, 0, 0, 2, 10000},       // above the upper tolerance
        {0, 230, 0, -2, 2},          // within
        {240, 0, 247, -10000, -2},   // below the lower tolerance
        {0, 153, 255, -2, -1},       // warning zone at the upper limit
        {230, 230, 0, -2, -1},       // warning zone at the lower limit
    };
    for (const Row& row : rows)
        AddRow(Opaque(row.red, row.green, row.blue), row.limit1, Opaque(row.red, row.green, row.blue), row.limit2);
}

vekErrorColorMap::~vekErrorColorMap() = default;

const vekErrorColorMap& vekErrorColorMap::GetShared()
{
    static const vekErrorColorMap shared;
    return shared;
}

bool vekErrorColorMap::AddRow(const vekColor& bandColour, double limit1, const vekColor& classColour, double limit2)
{
    // All three lists must grow together, because an index found in m_bands is then used on the
    // inherited list.
    Add(bandColour);
    m_classColours.Add(classColour);
    m_bands.Add(vekMeasuredTolerance(limit1, limit2));
    return true;
}

vekColor vekErrorColorMap::GetColourForError(const vekMeasuredError& error) const
{
    int marker = 0;
    int zero = 0;
    const int row = RowOfClass(error.GetGraphicPositions(10, marker, zero));
    // A class without a row, such as 2 giving row -1, yields a default vekColor.
    return m_classColours.IsValidIndex(row) ? m_classColours.GetAt(row) : vekColor();
}

vekColor vekErrorColorMap::GetColourForValue(double value) const
{
    int found = 0;
    // Runs backwards so that later bands win. Among the built-in rows, 0 finds row 1, while
    // exactly 2 fails the margin in both adjoining bands and falls back to row 0.
    for (int i = m_bands.GetCount() - 1; i >= 0; --i)
    {
        const vekMeasuredTolerance& band = m_bands.GetAt(i);
        if (band.GetLower() <= value - BAND_MARGIN && band.GetUpper() >= value + BAND_MARGIN)
        {
            found = i;
            break;
        }
    }
    return IsValidIndex(found) ? GetAt(found) : vekColor();
}
