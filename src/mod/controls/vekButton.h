#pragma once
// The program's push button with a picture instead of a caption. It draws itself with a flat
// look that lights up under the mouse, shows a greyed picture when disabled, can latch
// pressed (checked), and sends its command (MessageCommand to the parent, posted) only when
// the mouse is released over it. Magenta pixels of its picture are transparent.

#include "vekString.h"
#include "vekWnd.h"

#include "vekDIB.h"

#include "plButton.h"
#include "plImage.h"

class vekButton : public platform::Button, public vekWnd
{
public:
    // The hover timer.
    static constexpr int HOVER_TIMER_ID = 8888890;
    static constexpr int HOVER_TIMER_MS = 250;
    // The transparent colour of pictures.
    static constexpr uint32_t TRANSPARENT_COLOUR = platform::MakeColor(255, 0, 255);
    // Pixels around a caption shown in place of a picture.
    static constexpr int CAPTION_MARGIN = 4;

    // No window yet; the picture is loaded when the window exists (LoadImage).
    explicit vekButton(int imageId = 0);
    ~vekButton() override;

    // A visible owner-drawn child button without text, with the picture when imageId is not 0.
    bool Create(int imageId, const platform::Rect& rect, platform::Window* parent, bool enabled, int id);
    // Enables or disables the button and repaints it.
    void Enable(bool enable) override;
    using vekWnd::Show;
    void Hide() { Show(false); }
    platform::Window* GetWnd() override { return this; }

    // Stores the id and, when it is not 0, loads its picture (the file "<id>.png" or "<id>.bmp"
    // in one of the bitmap folders) and repaints.
    void SetImageId(int imageId);
    void LoadImage() { SetImageId(m_imageId); }
    // The picture from an image file; false when it cannot be read.
    bool LoadImageFile(const vekString& path);
    void SetImageFile(const vekString& path);
    // Replaces the pictures (normal and disabled look) and sizes the button to the picture.
    void SetImage(const platform::Image& image);
    void SetImage(const vekDIB& picture);
    platform::Size GetImageSize() const { return m_imageSize; }
    // True when the button shows its caption, its picture being missing.
    bool ShowsCaption() const { return m_normal.IsNull(); }
    // The caption a button without a picture shows in its place: the text up to a tab (the
    // rest is the tooltip). A button whose picture is missing would otherwise paint nothing.
    vekString GetCaption() const;
    // Gives the button the caption and, while it has no picture, the size of the caption
    // with a margin (a button made without a rectangle, as a toolbar makes them).
    void SetCaption(const vekString& caption);
    // Without its picture: widens the button to show its whole caption; never narrows it.
    void FitCaption();
    int GetImageId() const { return m_imageId; }

    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    void SetClickWhenChecked(bool click) { m_clickWhenChecked = click; }
    void SetToggleOnClick(bool toggle) { m_toggleOnClick = toggle; }
    // Enter acts as a click; Space and Escape are swallowed.
    void SetKeyboardMode(bool keyboard) { m_keyboardMode = keyboard; }
    void SetUserValue(int value) { m_userValue = value; }
    int GetUserValue() const { return m_userValue; }
    // When enabled, sends (not posts) the parent the button's command.
    void Click();
    // The hover state: only a button with an image id becomes hot; the previous hot button
    // goes out.
    void SetHot(bool hot);
    bool IsHot() const { return !m_notHot; }
    // The button under the mouse, or null.
    static vekButton* GetHotButton();
    vekString GetText() const { return vekString(platform::Window::GetText().c_str()); }
    void SetText(const vekString& text) { platform::Window::SetText(std::string(text.GetString(), text.Length())); }

    // The disabled look of a picture: dark pixels in the button-shadow colour, the rest
    // transparent.
    static platform::Image MakeDisabledImage(const platform::Image& image);

protected:
    // Draws a dotted frame inside the edge while the button has the keyboard.
    void OnPaint(platform::DeviceContext& dc) override;
    void OnFocus(bool gained) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    platform::Size m_imageSize;
    bool m_pressed = false;
    bool m_checked = false;
    int m_imageId = 0;
    bool m_clickWhenChecked = false;
    bool m_toggleOnClick = false;
    bool m_notHot = true;
    int m_hoverTimer = 0;
    int m_userValue = 0;
    bool m_keyboardMode = false;
    bool m_mouseInside = false;   // while pressed: the mouse is over the button
    bool m_keyDown = false;       // Enter held in keyboard mode
    platform::Image m_normal;
    platform::Image m_disabled;

    void StopHover();
    void PostCommand();
};
