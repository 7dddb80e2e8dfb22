/*
 * Passes each error both to vekSmartPTR and to the typed m_error, so the base class and Get always
 * name the same object; Clone relies on the copy constructor for its further reference.
 */
#include "vekIppRxErrorPTR.h"

#include "vekIppRxError.h"

vekIppRxErrorPTR::vekIppRxErrorPTR(vekIppRxError* error) : vekSmartPTR(error), m_error(error)
{
}

vekIppRxErrorPTR::vekIppRxErrorPTR(const vekIppRxErrorPTR& other) : vekSmartPTR(other), m_error(other.m_error)
{
}

vekIppRxErrorPTR& vekIppRxErrorPTR::operator=(const vekIppRxErrorPTR& other)
{
    vekSmartPTR::operator=(other);
    m_error = other.m_error;
    return *this;
}

vekIppRxErrorPTR::~vekIppRxErrorPTR() = default;

vekIppRxErrorPTR* vekIppRxErrorPTR::Clone() const
{
    return new vekIppRxErrorPTR(*this);
}
