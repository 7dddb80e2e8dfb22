#pragma once
// The splash screen shown while the main window builds itself: a borderless top-most window
// the size of the edition's splash picture, with the notice and version text drawn onto it.
// It closes after a time, or when the frame closes; the user can drag it, and letting go
// hides it. At most one splash screen exists in the process; CloseSplash always removes it,
// also while it is being dragged.

#include "vekCoordinate.h"
#include "vekString.h"

#include "plImage.h"
#include "plWindow.h"

class vekSplashScreen : public platform::Window
{
public:
    static constexpr int TIMER_ID = 8888880;

    vekSplashScreen(platform::Window* frame, const vekString& bitmapName, const vekCoordinate& textPosition, const vekString& text,
                    const vekString& productNumber, int textColour);
    ~vekSplashScreen() override;

    virtual void Show();
    // True when the splash is not shown afterwards (a drag keeps it shown).
    virtual bool Hide();
    virtual void BeginDrag(int x, int y);
    virtual void EndDrag(int x, int y);

    // Makes the window the size of the bitmap; false when it cannot be made.
    bool CreateSplashWindow(const char* className = nullptr);
    platform::Window* GetFrame() const { return m_frame; }

    bool IsShown() const { return m_shown; }
    bool IsDragging() const { return m_dragging; }
    const vekString& GetText() const { return m_text; }
    int GetFontSize() const { return m_fontSize; }
    const vekString& GetFontName() const { return m_fontName; }
    const vekCoordinate& GetTextPosition() const { return m_textPosition; }
    const platform::Image& GetBitmap() const { return m_bitmap; }
    // Where the text goes for a bitmap of that size, and its alignment (DeviceContext flags):
    // X of -1 centres it across the whole width, another negative X left-aligns it at -X,
    // X of 0 or more right-aligns it in the rectangle narrowed by 10 on each side and moved
    // 20 further left.
    static platform::Rect GetTextRect(const vekCoordinate& position, int width, int height, int& align);

protected:
    void OnPaint(platform::DeviceContext& dc) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    void OnTimer(int id) override;

private:
    bool m_created = false;
    bool m_shown = false;
    vekString m_bitmapName;
    platform::Image m_bitmap;
    bool m_capturing = false;
    bool m_dragging = false;
    platform::Point m_dragPoint{-1, -1};
    platform::Window* m_frame;
    vekCoordinate m_textPosition;
    vekString m_text;
    vekString m_productNumber;
    int m_textColour;
    int m_fontSize = 80;
    vekString m_fontName;

    void DrawLine(platform::DeviceContext& dc, const vekCoordinate& position, const vekString& text, const vekString& fontName,
                  int fontSize, int colour);
};

// Shows the edition's splash with the notice text, closing any splash first.
void ShowSplashAtStartup(platform::Window* frame, const vekString& productNumber, int milliseconds);
// Shows the process's splash unless one exists; it closes itself after the time.
void ShowSplash(platform::Window* frame, const vekString& bitmapName, const vekString& text, const vekString& productNumber,
                int milliseconds);
// Stops the timer and removes the splash, if there is one.
void CloseSplash();
// The process's splash, null when none.
vekSplashScreen* GetSplash();
