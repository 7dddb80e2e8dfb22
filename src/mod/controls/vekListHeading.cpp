/*
 * Supplies StringCmp on first request, so later copies carry it.
 */
#include "vekListHeading.h"

vekListHeading::~vekListHeading() = default;

vekCompareFunction vekListHeading::GetCompare()
{
    if (m_compare == nullptr)
        m_compare = &StringCmp;
    return m_compare;
}
