/*
 * Keeps a typed copy of the pointer beside the counted reference in the base. Constructors and
 * assignment must set both together, because Get and the operators read the typed copy alone.
 */
#include "vekMeasMethodParamsPTR.h"

#include "vekMeasMethodParams.h"

vekMeasMethodParamsPTR::vekMeasMethodParamsPTR(vekMeasMethodParams* params) : vekSmartPTR(params), m_params(params)
{
}

vekMeasMethodParamsPTR::vekMeasMethodParamsPTR(const vekMeasMethodParamsPTR& other)
    : vekSmartPTR(other), m_params(other.m_params)
{
}

vekMeasMethodParamsPTR& vekMeasMethodParamsPTR::operator=(const vekMeasMethodParamsPTR& other)
{
    vekSmartPTR::operator=(other);
    m_params = other.m_params;
    return *this;
}

vekMeasMethodParamsPTR::~vekMeasMethodParamsPTR() = default;

vekMeasMethodParamsPTR* vekMeasMethodParamsPTR::Clone() const
{
    return new vekMeasMethodParamsPTR(*this);
}
