#pragma once
// A slider that works in floating-point values: positions are value x 10000. Its scale can
// bend at a knee (one part of the travel covers a small range finely), values can be rounded
// down to whole numbers and snap to one value. A buddy display (an edit field's value display)
// shows the value, and two callbacks hear of moves and of the lost focus.
//
// A knee scale runs over the display's range, so it needs a display with a range: SetKnee
// refuses a knee without one (reported as an error, false), and SetRange refuses to work
// without a display. Values are never computed over an empty span.

#include "vekWnd.h"

#include "plSlider.h"

class vekValueDisplayer;

class vekSlider : public platform::Slider, public vekWnd
{
public:
    using ChangeCallback = int (*)(double value, int data);
    using FocusLostCallback = void (*)(double value, int data);

    vekSlider() = default;
    vekSlider(ChangeCallback change, int data, FocusLostCallback focusLost);
    ~vekSlider() override;

    platform::Window* GetWnd() override { return this; }
    // The plain enable of the window.
    void Enable(bool enable) override { platform::Window::Enable(enable); }
    using vekWnd::Show;

    void SetCallbacks(ChangeCallback change, int data, FocusLostCallback focusLost);
    // The display takes the range (and clamps what is typed); the slider's range and page
    // become min, max and page x 10000, its position scaled with the span. False (reported)
    // without a display or with max below min.
    bool SetRange(double min, double max, double page);
    // A fraction of 0 makes the scale linear again. False (reported, nothing changed) for a
    // fraction outside 0..1, or a knee without a display with a range, or a knee value at or
    // outside the display's range.
    bool SetKnee(double fraction, double value);
    void SetSnap(double value, double tolerance);
    void SetWholeNumbers(bool whole) { m_wholeNumbers = whole; }
    double GetValue() const;
    void SetValue(double value);
    // Stores the display (may be null); the start value is the display's value, or 0 when
    // takeFromDisplay; then SetBuddies.
    void AttachDisplay(vekValueDisplayer* display, platform::Window* leftBuddy, platform::Window* rightBuddy,
                       bool takeFromDisplay);
    void SetBuddies(double value, platform::Window* leftBuddy, platform::Window* rightBuddy, bool takeFromDisplay);
    // The display's value made positive, written back and reported to the change callback;
    // the position stays.
    void SyncFromDisplay();
    vekValueDisplayer* GetDisplay() const { return m_display; }
    bool HasKnee() const { return m_kneeFraction != 0.0; }

protected:
    void OnScroll(int code) override;
    void OnFocus(bool gained) override;

private:
    ChangeCallback m_change = nullptr;
    FocusLostCallback m_focusLost = nullptr;
    int m_data = 0;
    vekValueDisplayer* m_display = nullptr;
    bool m_wholeNumbers = false;
    double m_kneeFraction = 0.0;
    double m_kneeValue = 0.0;
    double m_snapValue = 0.0;
    double m_snapTolerance = 0.0;

    // The knee's position on the slider.
    double KneePosition() const;
    void ShowInDisplay(double value);
};
