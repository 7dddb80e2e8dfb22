#pragma once
// A button: push button, check box or radio button, or an owner-drawn push button whose
// window paints it (OnPaint); also the framed, titled group box that surrounds other controls
// of its parent (its text is the title; it sends no notifications). Notifications (OnNotify codes): ButtonClicked when the user
// clicks it (mouse, or Space while it has the focus).

#include "plWindow.h"

namespace platform {

class Button : public Window
{
public:
    static const char* const ClassName;   // "BUTTON"

    static constexpr uint32_t ButtonPush = 0x0;
    static constexpr uint32_t ButtonDefaultPush = 0x1;
    static constexpr uint32_t ButtonCheckBox = 0x2;
    static constexpr uint32_t ButtonAutoCheckBox = 0x3;
    // A plain radio button keeps its state until its owner sets it; an automatic one clears
    // the other radio buttons of its parent when checked.
    static constexpr uint32_t ButtonRadio = 0x4;
    static constexpr uint32_t ButtonGroupBox = 0x7;
    static constexpr uint32_t ButtonAutoRadio = 0x9;
    static constexpr uint32_t ButtonOwnerDraw = 0xB;
    static constexpr uint32_t ButtonTypeMask = 0xF;
    enum Notification
    {
        ButtonClicked = 0,
    };

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text = std::string());

    // The check state of check boxes and radio buttons.
    bool IsChecked() const;
    void SetChecked(bool checked);
    // The pushed look of a push button.
    bool IsDown() const;
    void SetDown(bool down);
};

} // namespace platform
