/*
 * Holds the parts of the dialog parameter record that do more than read or set one field:
 * construction, the selective copy between records, and the setters with a rule of their own.
 */
#include "vekDlgTemplate.h"

namespace {

const char* const DEFAULT_NAME_PATTERN = "[-a-zA-Z0-9_]";

} // namespace

vekDlgTemplate::vekDlgTemplate(const vekString& bitmap, const vekString& title)
    : m_bitmap(bitmap), m_title(title), m_namePattern(DEFAULT_NAME_PATTERN)
{
}

vekDlgTemplate::vekDlgTemplate(int value, const vekString& title, int mode)
    : m_value(value), m_mode(mode), m_title(title)
{
}

vekDlgTemplate::~vekDlgTemplate() = default;

void vekDlgTemplate::Assign(const vekDlgTemplate& other)
{
    // A blank bitmap leaves the present one in place, so Assign cannot clear it; the name pattern
    // below follows the same rule.
    if (other.HasBitmap())
        m_bitmap = other.m_bitmap;
    m_title = other.m_title;
    m_width = other.m_width;
    m_height = other.m_height;
    m_flagA = other.m_flagA;
    m_key = other.m_key;
    m_mode = other.m_mode;
    m_value = other.m_value;
    if (other.HasNamePattern())
        m_namePattern = other.m_namePattern;
    // The names are replaced as a whole, not merged with those already here.
    m_names = other.m_names;
    m_text = other.m_text;
    m_tag = other.m_tag;
    m_flagB = other.m_flagB;
    m_flagC = other.m_flagC;
    m_listImageId = other.m_listImageId;
    m_smallListImageId = other.m_smallListImageId;
    m_stateImageId = other.m_stateImageId;
    m_value2 = other.m_value2;
}

void vekDlgTemplate::SetImageIDs(int list, int small, int state)
{
    m_listImageId = list;
    m_smallListImageId = small;
    m_stateImageId = state;
}

void vekDlgTemplate::SetSize(int width, int height)
{
    m_width = width;
    // SetSize(32, 0) gives 32 by 32.
    m_height = height <= 0 ? width : height;
}

void vekDlgTemplate::SetNamePattern(const vekString& text)
{
    m_namePattern.SetPattern(text.GetString());
}
