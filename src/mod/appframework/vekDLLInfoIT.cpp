/*
 * Steps through a vekDLLInfoCO and stops only at records that pass the filter. Next and Prev let
 * the base iterator move and ask Matches about the record at each new position. SetFilter changes
 * only the test, not the position, so it can be called in mid-walk.
 */
#include "vekDLLInfoIT.h"

#include "vekDLLInfoCO.h"

vekDLLInfoIT::vekDLLInfoIT(vekDLLInfoCO& collection) : vekIterator(&collection), m_collection(collection)
{
    Reset();
}

bool vekDLLInfoIT::SetFilter(int selector, const char* pattern)
{
    m_selector = selector;
    // A null pattern is treated as empty text; SetPattern answers 0 on success.
    m_patternValid = m_pattern.SetPattern(pattern != nullptr ? pattern : "") == 0;
    return m_patternValid;
}

bool vekDLLInfoIT::Matches(const vekDLLInfo& info)
{
    const vekString* field = nullptr;
    // Selectors are compared as whole values, not as bits: 3 does not mean 1 or 2 but ends in the
    // default.
    switch (m_selector) {
    case FILTER_NONE:
        // The pattern is not consulted here, so even one that failed to compile lets each record
        // through.
        return true;
    case FILTER_DESCRIPTION:
        field = &info.GetDescription();
        break;
    case FILTER_VERSION:
        field = &info.GetFileVersion();
        break;
    case FILTER_PRODUCT_NAME:
        field = &info.GetProductName();
        break;
    case FILTER_PRODUCT_VERSION:
        field = &info.GetProductVersion();
        break;
    case FILTER_DATE:
        field = &info.GetDateStamp();
        break;
    case FILTER_SIZE:
        field = &info.GetSize();
        break;
    case FILTER_PATH:
        field = &info.GetPath();
        break;
    default:
        return false;
    }
    return !field->IsBlank() && m_patternValid && m_pattern.Match(*field);
}

bool vekDLLInfoIT::Next()
{
    while (vekIterator::Next()) {
        if (Matches(m_collection.GetAt(GetPosition())))
            return true;
    }
    return false;
}

bool vekDLLInfoIT::Prev()
{
    while (vekIterator::Prev()) {
        if (Matches(m_collection.GetAt(GetPosition())))
            return true;
    }
    return false;
}

const vekDLLInfo& vekDLLInfoIT::GetCurrent() const
{
    return m_collection.GetAt(GetPosition());
}
