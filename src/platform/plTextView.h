#pragma once
// A field of many lines of text, scrolled both ways, read-only by its style or not. The text
// is given back exactly as it was given (carriage returns included) while nobody has typed
// into the field; typed text comes back with line feeds between its lines.

#include "plWindow.h"

namespace platform {

class TextView : public Window
{
public:
    static const char* const ClassName;   // "TEXTVIEW"

    static constexpr uint32_t TextReadOnly = 0x800;

    // Makes sure the class is known, so that dialog templates can name it.
    TextView();
    ~TextView() override;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text = std::string());
    // The system's fixed-pitch font.
    void SetFixedPitchFont();
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);
    // The number of text lines shown.
    int GetLineCount() const;
};

} // namespace platform
