/*
 * Supplies the base calculation, which maps nothing and answers false, and the destructor.
 */
#include "vekVPointCalc.h"

bool vekVPointCalc::Calculate(const vekVPointCO&, const vekVPointCO&, double, vekVPointCO&)
{
    return false;
}

vekVPointCalc::~vekVPointCalc() = default;
