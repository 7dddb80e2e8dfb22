#pragma once
// A font of the program's windows. A font that is replaced stays valid until the next
// replacement of any vekFont, so windows that still use it draw until they are given the new
// one.

#include "plFont.h"

#include <memory>

class vekWnd;

namespace platform {
class Window;
}

using vekFontHandle = std::shared_ptr<const platform::Font>;

class vekFont
{
public:
    // The system's font for window texts; the object counts as holding its default font.
    vekFont();
    ~vekFont();
    vekFont(const vekFont&) = delete;
    vekFont& operator=(const vekFont&) = delete;

    // Makes the font of the description. False, changing nothing, when the description is the
    // current one. The replaced font is kept until the next replacement (of any vekFont).
    bool CreateIndirect(const platform::FontDescription& description);
    // The description equals the current font's (face name with case).
    bool Equals(const platform::FontDescription& description) const;
    // The current font's description (a copy: nothing is shared between callers).
    platform::FontDescription GetLogFont() const;
    // The extent of the window's text in this font; an empty text is measured as "default".
    platform::Size MeasureWindowText(const platform::Window* window) const;
    // With a window, the measured height of its text; without, |description height|.
    int GetHeight(const platform::Window* window) const;
    // True while the object holds the font it was constructed with.
    bool IsDefault() const { return m_default; }
    const vekFontHandle& GetHandle() const { return m_font; }
    const platform::Font& GetFont() const { return *m_font; }

private:
    vekFontHandle m_font;
    bool m_default = true;
};
