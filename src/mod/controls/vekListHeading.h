#pragma once
// A column heading of the report list: its untranslated title, the compare function its
// column sorts with, and its width (negative: the column is not shown). Copied by value.

#include "vekCompareFunctions.h"
#include "vekString.h"

class vekListHeading
{
public:
    vekListHeading() = default;
    vekListHeading(const vekString& title, vekCompareFunction compare, int width)
        : m_title(title), m_compare(compare), m_width(width)
    {
    }
    vekListHeading(const vekListHeading& other) = default;
    vekListHeading& operator=(const vekListHeading& other) = default;
    virtual ~vekListHeading();

    void SetTitle(const vekString& title) { m_title = title; }
    vekString GetTitle() const { return m_title; }
    void SetCompare(vekCompareFunction compare) { m_compare = compare; }
    // The compare function; StringCmp when none is set (and it is stored from then on).
    vekCompareFunction GetCompare();
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }
    void Assign(const vekListHeading& other) { *this = other; }

private:
    vekString m_title;
    vekCompareFunction m_compare = nullptr;
    int m_width = -1;
};
