#pragma once
// The frame's progress indicator: a smooth bar over pane 1 of the status bar with a small
// cancel button at the right end of pane 0, and the label with the percentage done as the
// status text. Long operations report through the progress interface; every position update
// handles the waiting window messages, so the program stays responsive during a long loop on
// the user-interface thread and the cancel button can be clicked meanwhile.

#include "vekButton.h"
#include "vekProgressBase.h"
#include "vekString.h"
#include "vekWnd.h"

#include "plWindow.h"

class vekStatusBar;

class vekProgressBar : public platform::Window, public vekWnd, public vekProgressBase
{
public:
    static constexpr int CANCEL_IMAGE = 2793;
    static constexpr int CANCEL_ID = 993;
    static constexpr int CONTROL_ID = 1;
    // Option bit: the label and percentage are shown as the owner's status text.
    static constexpr int OPTION_SHOW_LABEL = 8;

    vekProgressBar();
    // Starts at once (with the cancel button) when the range is not 0.
    vekProgressBar(const vekString& label, int range, int steps, int options);
    ~vekProgressBar() override;

    platform::Window* GetWnd() override { return this; }

    // The progress interface.
    bool GetState() override { return IsCancelled(); }
    void Begin(const vekString& text, int range, int steps, bool showCancel) override { Start(text, range, steps, showCancel); }
    void SetText(const vekString& label) override;
    void End() override { Finish(); }
    // One step further; non-zero while the caller may go on.
    int Step() override;
    // To the position in steps; non-zero while the caller may go on (not cancelled).
    int SetPosition(int position) override;

    bool IsCancelled() const { return m_cancelled; }
    // Steps of 0 or less count as the range; the scale is range / steps control units per step.
    void Start(const vekString& label, int range, int steps, bool showCancel);
    // Sets the cancel flag, fills the bar, clears the text and hides bar and button.
    void Finish();
    // The cancel button's command (through the status bar).
    void RequestCancel() { m_cancelled = true; }

    void SetOwner(vekStatusBar* owner) { m_owner = owner; }
    vekStatusBar* GetOwner() const { return m_owner; }
    // Places bar and button over the owner's panes again.
    void Reposition();
    // One unit in the current direction, turning at 0 and at the range; then pumps messages.
    bool Bounce();
    // The control's position in control units; 0 before the control exists.
    int GetPosition() const { return IsCreated() ? m_controlPosition : 0; }
    int GetRange() const { return m_range; }
    int GetScale() const { return m_scale; }
    bool IsVisible() const { return IsCreated() && platform::Window::IsVisible(); }
    void SetShowPercentage(bool show) { m_showPercentage = show; }
    bool GetShowPercentage() const { return m_showPercentage; }
    const vekString& GetLabel() const { return m_label; }
    vekButton& GetCancelButton() { return m_cancelButton; }

protected:
    void OnPaint(platform::DeviceContext& dc) override;

private:
    vekProgressBar* m_previous = nullptr;
    int m_options = 9;
    bool m_cancelled = false;
    int m_range = 0;
    int m_scale = 1;
    int m_direction = 1;
    vekString m_label;
    vekButton m_cancelButton;
    vekStatusBar* m_owner = nullptr;
    bool m_showPercentage = true;
    bool m_started = false;
    int m_position = 0;          // in caller steps
    int m_controlPosition = 0;   // in control units, 0..range

    void SetControlPosition(int position);
    void ReportLabel(const vekString& text);
    bool PumpAndAsk();
};
