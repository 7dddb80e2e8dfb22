#pragma once
// Computes the errors of a set of measurements: each measurement's at-nominal error list is
// rebuilt with one error per item, each item's error taken along its measured direction
// (error mode 0).

class vekCMPStateData;
class vekMeasuredData;
class vekMeasuredError;

class vekCMPErrorCalc
{
public:
    vekCMPErrorCalc();
    vekCMPErrorCalc(const vekCMPErrorCalc&) = delete;
    vekCMPErrorCalc& operator=(const vekCMPErrorCalc&) = delete;

    // Replaces the errors of every measurement; nominals, measured points and items other
    // than their error mode are left as they are.
    virtual void Calculate(vekCMPStateData& data);
    virtual ~vekCMPErrorCalc();
    // The item's own error calculation.
    virtual void CalculateItemError(const vekMeasuredData& item, vekMeasuredError& error) const;
};
