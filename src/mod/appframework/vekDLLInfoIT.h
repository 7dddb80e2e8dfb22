#pragma once
// A walk over module facts that yields only the records whose selected field matches a
// pattern: selector 1 description, 2 file version, 4 product name, 8 product version,
// 16 date stamp, 32 size, 64 path; 0 every record; any other value no record. A blank
// field never matches. The iterator keeps its own copy of the pattern.

#include "vekDLLInfo.h"
#include "vekIterator.h"
#include "vekPattern.h"

class vekDLLInfoCO;

class vekDLLInfoIT : public vekIterator
{
public:
    static constexpr int FILTER_NONE = 0;
    static constexpr int FILTER_DESCRIPTION = 1;
    static constexpr int FILTER_VERSION = 2;
    static constexpr int FILTER_PRODUCT_NAME = 4;
    static constexpr int FILTER_PRODUCT_VERSION = 8;
    static constexpr int FILTER_DATE = 16;
    static constexpr int FILTER_SIZE = 32;
    static constexpr int FILTER_PATH = 64;

    explicit vekDLLInfoIT(vekDLLInfoCO& collection);

    // The pattern text is compiled; false when it does not compile (nothing matches then).
    bool SetFilter(int selector, const char* pattern);
    // To the next (previous) matching record; false at the end.
    bool Next() override;
    bool Prev() override;
    bool Previous() { return Prev(); }
    // The record at the iterator; a blank record when it is not on one.
    const vekDLLInfo& GetCurrent() const;

private:
    vekDLLInfoCO& m_collection;
    int m_selector = FILTER_NONE;
    vekPattern m_pattern;
    bool m_patternValid = true;

    bool Matches(const vekDLLInfo& info);
};
