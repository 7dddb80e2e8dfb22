#pragma once
// The settings of one cell of the report list (the in-place control that edits it, the
// pattern each typed character must fit, the values a combo offers) or, for row colours,
// the colours of one row. Copied by value.

#include "vekString.h"
#include "vekStringArray.h"

#include <cstdint>

class vekListItemInfo
{
public:
    // Control types.
    static constexpr int CONTROL_EDIT = 0;
    static constexpr int CONTROL_COMBO = 1;
    static constexpr int CONTROL_TOGGLE = 2;

    vekListItemInfo();
    vekListItemInfo(const vekListItemInfo& other);
    vekListItemInfo& operator=(const vekListItemInfo& other);
    virtual ~vekListItemInfo();

    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetSubItem(int subItem) { m_subItem = subItem; }
    int GetSubItem() const { return m_subItem; }
    // Colours; 0 means the list's own.
    void SetBkgndColour(uint32_t colour) { m_background = colour; }
    uint32_t GetBkgndColour() const { return m_background; }
    void SetTextColour(uint32_t colour) { m_text = colour; }
    uint32_t GetTextColour() const { return m_text; }
    void SetDataPattern(const vekString& pattern) { m_pattern = pattern; }
    const vekString& GetDataPattern() const { return m_pattern; }
    void SetControlType(int type) { m_controlType = type; }
    int GetControlType() const { return m_controlType; }
    void SetComboValues(const vekStringArray& values);
    const vekStringArray& GetComboValues() const { return m_comboValues; }

private:
    int m_index = -1;
    int m_subItem = 0;
    uint32_t m_background = 0;
    uint32_t m_text = 0;
    vekString m_pattern;
    int m_controlType = CONTROL_EDIT;
    vekStringArray m_comboValues;
};
