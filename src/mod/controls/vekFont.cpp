/*
 * Holds one font by shared handle and measures window texts with it. CreateIndirect swaps the
 * handle and parks the old one in s_retired, a single slot shared by all vekFont objects.
 */
#include "vekFont.h"

#include "plWindow.h"

#include <cstdlib>

namespace {

// The font the last CreateIndirect replaced; released by the next one.
vekFontHandle s_retired;

} // namespace

vekFont::vekFont()
    : m_font(std::make_shared<const platform::Font>(platform::Font::GetSystemFont()))
{
}

vekFont::~vekFont() = default;

bool vekFont::CreateIndirect(const platform::FontDescription& description)
{
    // Returning before s_retired is touched matters: asking again for the current font must not
    // release the parked one, which windows may still draw with.
    if (Equals(description))
        return false;
    s_retired = m_font;
    m_font = std::make_shared<const platform::Font>(description);
    m_default = false;
    return true;
}

bool vekFont::Equals(const platform::FontDescription& description) const
{
    return m_font && m_font->GetDescription() == description;
}

platform::FontDescription vekFont::GetLogFont() const
{
    return m_font->GetDescription();
}

platform::Size vekFont::MeasureWindowText(const platform::Window* window) const
{
    std::string text = window != nullptr ? window->GetText() : std::string();
    if (text.empty())
        text = "default";
    return m_font->MeasureText(text);
}

int vekFont::GetHeight(const platform::Window* window) const
{
    if (window != nullptr)
        return MeasureWindowText(window).height;
    return std::abs(m_font->GetDescription().height);
}
