#pragma once
// The title tip: a small window that shows the whole text of the cell under the mouse after
// the mouse has rested for half a second, and hides it after five seconds or at the next mouse
// move. Its two phases run on one timer of the owner window (the grid), which hands the
// timer's expiry to OnOwnerTimer. Only one tip in the process runs its timer at a time.

#include "vekString.h"

#include "plWindow.h"

class vekCallbackInfo;

// Gives the text at display time: info has code 6 and the owner as data; answer false to show
// nothing, else the info's text is shown.
using vekTipTextProvider = bool (*)(vekCallbackInfo& info);

class vekTip : public platform::Window
{
public:
    static constexpr int DELAY_MS = 500;
    static constexpr int DISPLAY_MS = 5000;

    vekTip(platform::Window* owner, int timerId, vekTipTextProvider provider, int value);
    ~vekTip() override;

    // Hides first; false when the cursor is not over the owner (or the owner has no window).
    // Otherwise remembers point and text, becomes the current tip and starts the owner's
    // timer for the delay; answers whether the timer runs.
    bool Show(platform::Point point, const vekString& text);
    // Stops the timer, hides the window, no current tip any more. Always true.
    bool Hide();
    // The owner's timer expired: shows the tip after the delay, hides it after the display.
    void OnOwnerTimer(int id);

    bool IsShown() const { return (m_state & SHOWN) != 0; }
    bool IsWaiting() const;
    platform::Point GetLastPoint() const { return m_lastPoint; }
    const vekString& GetText() const { return m_text; }
    static vekTip* GetCurrentTip();

protected:
    void OnPaint(platform::DeviceContext& dc) override;
    bool OnMouseMove(platform::Point point) override;

private:
    static constexpr int CREATED = 0x1;
    static constexpr int SHOWN = 0x2;

    void CreateTipWindow();
    void ShowProcedure();
    bool CursorOverOwner() const;

    int m_state = 0;
    platform::Point m_lastPoint{-1, -1};
    vekString m_text;
    platform::Window* m_owner;
    int m_delay = DELAY_MS;
    int m_displayTime = DISPLAY_MS;
    int m_timerId;
    vekTipTextProvider m_provider;
    // Kept with the tip for its owner; the tip itself never reads it.
    [[maybe_unused]] int m_value;
};
