#pragma once
// How the search of a helical touch is made: with which axes it moves, how its direction
// is chosen, and whether the contact adjustment is applied.

#include <cstdint>

class vekString;

class vekHelicalTouchInfo
{
public:
    enum SearchMethodType
    {
        SEARCH_3AXIS = 0,
        SEARCH_2AXIS = 1,
        SEARCH_5AXIS = 2
    };
    enum SearchNormalType
    {
        NORMAL_TO_AXIS = 0,
        NORMAL_TO_SURFACE = 1
    };

    // All three 0.
    vekHelicalTouchInfo() = default;
    vekHelicalTouchInfo(const vekHelicalTouchInfo&) = default;
    vekHelicalTouchInfo& operator=(const vekHelicalTouchInfo& other)
    {
        Assign(other);
        return *this;
    }
    ~vekHelicalTouchInfo() = default;
    void Assign(const vekHelicalTouchInfo& other);
    // All three 0.
    void Clear();

    // The setters store any value.
    int GetSearchMethodType() const { return m_searchMethodType; }
    void SetSearchMethodType(int type) { m_searchMethodType = type; }
    int GetSearchNormalType() const { return m_searchNormalType; }
    void SetSearchNormalType(int type) { m_searchNormalType = type; }
    int GetSFAContactAdjustment() const { return m_sfaContactAdjustment; }
    void SetSFAContactAdjustment(int on) { m_sfaContactAdjustment = on; }

    // 1 and 2 as they are; every other value 3-axis.
    static int SearchMethodTypeFromInt(int value);
    // "FixedHead" 3-axis, "FixedQuill" 2-axis, "AllAxes" 5-axis, ignoring case; any other
    // text 3-axis.
    static int SearchMethodTypeFromText(const vekString& text);

private:
    int32_t m_searchMethodType = SEARCH_3AXIS;
    int32_t m_searchNormalType = NORMAL_TO_AXIS;
    int32_t m_sfaContactAdjustment = 0;
};
