/*
 * Keeps a typed copy of the item pointer beside the one given to vekSmartPTR, so that GetData
 * needs no cast.
 */
#include "vekMeasuredDataPTR.h"

#include "vekMeasuredData.h"

vekMeasuredDataPTR::vekMeasuredDataPTR(vekMeasuredData* item) : vekSmartPTR(item), m_item(item)
{
}

vekMeasuredDataPTR::vekMeasuredDataPTR(const vekMeasuredDataPTR& other) : vekSmartPTR(other), m_item(other.m_item)
{
}

vekMeasuredDataPTR& vekMeasuredDataPTR::operator=(const vekMeasuredDataPTR& other)
{
    vekSmartPTR::operator=(other);
    // The typed pointer must change together with the base, or GetData would answer the former
    // item.
    m_item = other.m_item;
    return *this;
}

vekMeasuredDataPTR::~vekMeasuredDataPTR() = default;

vekMeasuredDataPTR* vekMeasuredDataPTR::Clone() const
{
    return new vekMeasuredDataPTR(*this);
}
