/*
 * Builds and copies the settings of one cell or row; copy construction runs through assignment, so
 * both copy the same fields.
 */
#include "vekListItemInfo.h"

vekListItemInfo::vekListItemInfo()
    : m_pattern("^.*$")
{
}

vekListItemInfo::vekListItemInfo(const vekListItemInfo& other)
{
    *this = other;
}

vekListItemInfo& vekListItemInfo::operator=(const vekListItemInfo& other)
{
    // Without this check SetComboValues would empty the very array it is about to read.
    if (this == &other)
        return *this;
    m_index = other.m_index;
    m_subItem = other.m_subItem;
    m_background = other.m_background;
    m_text = other.m_text;
    m_pattern = other.m_pattern;
    m_controlType = other.m_controlType;
    SetComboValues(other.m_comboValues);
    return *this;
}

vekListItemInfo::~vekListItemInfo() = default;

void vekListItemInfo::SetComboValues(const vekStringArray& values)
{
    m_comboValues.RemoveAll();
    for (int i = 0; i < values.GetCount(); ++i)
        m_comboValues.Add(values.GetString(i));
}
