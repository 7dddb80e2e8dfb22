/*
 * Translates a text first and splits the result, so the tab that counts is the translation's. The
 * constructors leave this to Split, which sets the base string as well as the parts.
 */
#include "vekResString.h"

#include "vekUtils.h"
#include "vekValueFields.h"
#include "vekWndUtils.h"

#include "plWindow.h"

vekResString::vekResString(int id)
{
    Split(LoadStringResource(id));
}

vekResString::vekResString(const vekString& text)
    : vekString(text)
{
    if (!text.IsEmpty())
        Split(text);
}

vekResString::vekResString(platform::Window& window)
{
    const vekString text = GetWindowTextString(&window);
    // Without a tab the window's own text is left as it is.
    const bool hasTab = Split(text);
    if (!text.IsEmpty() && hasTab)
        SetWindowTextString(&window, m_text);
}

vekResString::vekResString(const vekString& text, bool)
{
    Split(text);
}

vekResString::~vekResString() = default;

bool vekResString::Split(const vekString& text)
{
    const vekString translated = Translate(text.GetString());
    vekString::operator=(translated);
    const int tab = translated.Find("\t");
    if (tab < 0) {
        m_text = translated;
        return false;
    }
    vekString part;
    // In "Open\tOpens a file" the tab is at 4, so the text is "Open" and the tip starts at 5;
    // later tabs stay in the tip.
    part.Assign(translated.GetString(), tab);
    m_text = part;
    m_tip = translated.GetString() + tab + 1;
    return true;
}
