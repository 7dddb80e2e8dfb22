#pragma once
// An interval of values that repeat with its width (angles): any value is brought into it
// by whole widths.

#include "vekRange.h"

class vekCyclicRange : public vekRange
{
public:
    vekCyclicRange(double min, double max) : vekRange(min, max) {}
    virtual ~vekCyclicRange() = default;

    // x moved by whole widths into [min, max]; values within 1e-9 beyond either bound stay,
    // so min and max both map to themselves. A range whose width is within 1e-9 of 0 or
    // negative, or a value that is not finite, answers min.
    double ConvertToRangeINCL(double x) const { return ConvertToRange(x, true); }
    // x moved by whole widths into [min, max): a value at max (within 1e-9) maps to min.
    // A range whose width is within 1e-9 of 0 or negative, or a value that is not finite,
    // answers min.
    double ConvertToRangeEXCL(double x) const { return ConvertToRange(x, false); }

    void Assign(const vekCyclicRange& other) { Set(other.GetMin(), other.GetMax()); }

private:
    // x moved by whole widths to within one width of min when it lies many widths away,
    // so that the stepping of the conversions stays short for any value.
    double BringNear(double x, double width) const;
    // The conversions: with includeMax into [min, max], without it into [min, max).
    double ConvertToRange(double x, bool includeMax) const;
};
