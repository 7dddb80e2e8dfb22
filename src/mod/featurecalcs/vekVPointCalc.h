#pragma once
// Maps nominal points with vectors onto measured data; the base maps nothing.
class vekVPointCO;

class vekVPointCalc
{
public:
    vekVPointCalc() = default;
    vekVPointCalc(const vekVPointCalc&) = delete;
    vekVPointCalc& operator=(const vekVPointCalc&) = delete;
    // Appends one result per nominal to out; the base answers false and appends nothing.
    virtual bool Calculate(const vekVPointCO& nominals, const vekVPointCO& measured, double offset, vekVPointCO& out);
    virtual ~vekVPointCalc();
};
