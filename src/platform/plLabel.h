#pragma once
// A static text: its window text is shown, aligned by the style.

#include "plWindow.h"

namespace platform {
class Image;
}

namespace platform {

class Label : public Window
{
public:
    static const char* const ClassName;   // "STATIC"

    static constexpr uint32_t LabelLeft = 0x0;
    static constexpr uint32_t LabelCenter = 0x1;
    static constexpr uint32_t LabelRight = 0x2;
    // The text is broken into lines at word ends to fit the label's width, from its top.
    static constexpr uint32_t LabelWrap = 0x2000;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text = std::string());

    // Shows the picture in place of the text; a null picture shows the text again.
    void SetImage(const Image& image);
    bool HasImage() const;
    // Text colour and background; a text colour of 0 keeps the platform's colours.
    void SetColors(uint32_t text, uint32_t background, bool opaque);
};

} // namespace platform
