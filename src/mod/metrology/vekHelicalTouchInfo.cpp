/*
 * Copies, resets and parses the search settings of a helical touch; both parsers fall back to the
 * 3-axis search instead of reporting an error.
 */
#include "vekHelicalTouchInfo.h"

#include "vekString.h"

void vekHelicalTouchInfo::Assign(const vekHelicalTouchInfo& other)
{
    m_searchMethodType = other.m_searchMethodType;
    m_searchNormalType = other.m_searchNormalType;
    m_sfaContactAdjustment = other.m_sfaContactAdjustment;
}

void vekHelicalTouchInfo::Clear()
{
    m_searchMethodType = SEARCH_3AXIS;
    m_searchNormalType = NORMAL_TO_AXIS;
    m_sfaContactAdjustment = 0;
}

int vekHelicalTouchInfo::SearchMethodTypeFromInt(int value)
{
    // 2 stays 2, while 7 or -1 becomes 0.
    return value == SEARCH_2AXIS || value == SEARCH_5AXIS ? value : SEARCH_3AXIS;
}

int vekHelicalTouchInfo::SearchMethodTypeFromText(const vekString& text)
{
    if (text == "FixedQuill")
        return SEARCH_2AXIS;
    if (text == "AllAxes")
        return SEARCH_5AXIS;
    // "FixedHead" needs no test of its own, as it ends here too.
    return SEARCH_3AXIS;
}
