/*
 * The holder keeps the collection pointer twice, in the vekSmartPTR base and typed in
 * m_collection, so copying and assignment must carry both or the two would disagree.
 */
#include "vekVPointCOPTR.h"

#include "vekVPointCO.h"

vekVPointCOPTR::vekVPointCOPTR(vekVPointCO* collection) : vekSmartPTR(collection), m_collection(collection)
{
}

vekVPointCOPTR::vekVPointCOPTR(const vekVPointCOPTR& other) : vekSmartPTR(other), m_collection(other.m_collection)
{
}

vekVPointCOPTR& vekVPointCOPTR::operator=(const vekVPointCOPTR& other)
{
    vekSmartPTR::operator=(other);
    m_collection = other.m_collection;
    return *this;
}

vekVPointCOPTR::~vekVPointCOPTR() = default;

vekVPointCOPTR* vekVPointCOPTR::Clone() const
{
    return new vekVPointCOPTR(*this);
}
