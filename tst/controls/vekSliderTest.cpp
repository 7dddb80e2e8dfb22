// Sliders in floating-point values: the linear and knee scales, whole numbers and snapping,
// the buddy display, refused knees without a display range, user moves told to the callback,
// the edit slider's layout, and the toggle separator.

#include "vekControlsFixture.h"
#include "vekEdit.h"
#include "vekEditSlider.h"
#include "vekErrorMGR.h"
#include "vekSeparatorButton.h"
#include "vekSeparatorToggleButton.h"
#include "vekSlider.h"
#include "vekUTest.h"

#include "plDesktop.h"
#include "plImage.h"
#include "plEditControl.h"
#include "plInput.h"
#include "plSlider.h"

#include <cmath>
#include <string>

using namespace platform;

namespace {

// Moves sliders in a test dialog and compares the integer position, the floating-point value and
// the text in an attached edit. On the linear scale one unit of value is 10000 positions, so the
// checks set one side and read the other. Run opens the dialog first, because the controls made in
// the check methods are its children. The callbacks are plain functions, so they leave what they
// were told in the globals here, and UserMoves reads these after a key press and a change of
// focus. The last two methods turn to the edit slider and the separators.
int g_changes = 0;
// The range in UserMoves starts at 0, so -1 cannot be mistaken for a reported value.
double g_lastValue = -1.0;

int g_focusData = 0;
double g_focusValue = -1.0;

// Keeps the data as well as the value, so that UserMoves can see the 7 it gave to the constructor
// come back.
void OnFocusLost(double value, int data)
{
    g_focusData = data;
    g_focusValue = value;
}

int OnChange(double value, int)
{
    ++g_changes;
    g_lastValue = value;
    return 0;
}

} // namespace

class vekSliderTest : public vekUTest
{
public:
    bool Run() override
    {
        // The controls need the dialog as their parent, so a failure here ends the test before the
        // check methods run.
        if (!Assert(1, m_dialog.Open(400, 300), "the dialog was not created"))
            return false;
        Linear();
        Knee();
        Refusals();
        UserMoves();
        EditSlider();
        Separators();
        return true;
    }

private:
    vekTestDialog m_dialog;

    // The edit over the slider, the slider showing its value in the edit's display.
    void MakeWithDisplay(vekEdit& edit, vekSlider& slider, int id)
    {
        // The edit takes the id and the slider the next one, so callers must keep both numbers
        // free in the dialog.
        edit.Create(StyleChild | StyleVisible, Rect{10, 10, 110, 30}, &m_dialog, id);
        slider.Create(StyleChild | StyleVisible, Rect{10, 40, 210, 70}, &m_dialog, id + 1);
        // The slider is given the address of the edit's displayer. Callers declare the edit before
        // the slider, and since locals are destroyed in reverse order the displayer outlives the
        // slider.
        slider.AttachDisplay(&edit.GetValueDisplayer(), nullptr, nullptr, true);
    }

    bool Near(int check, double expected, double actual, const char* what)
    {
        const std::string message = std::string(what) + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual);
        // Values are computed from integer positions, so they are compared within a millionth and
        // not for equality.
        return Assert(check, std::fabs(expected - actual) < 1e-6, message.c_str());
    }

    void Linear()
    {
        vekEdit edit;
        vekSlider slider;
        MakeWithDisplay(edit, slider, 300);
        Assert(10, slider.SetRange(0.0, 2.0, 0.1), "a range with a display was refused");
        // The qualified call goes straight to the platform's slider with a raw position. 15000 /
        // 10000 gives the value 1.5.
        slider.Slider::SetPos(15000);
        Near(11, 1.5, slider.GetValue(), "position 15000 of a slider over 0..2");
        slider.SetValue(0.25);
        Assert(12, slider.GetPos() == 2500, ("SetValue(0.25) moved to " + std::to_string(slider.GetPos())).c_str());
        slider.SetValue(5.0);
        // 5.0 would be position 50000. The range ends at 2.0, so the slider stops at 20000.
        Assert(13, slider.GetPos() == 20000, "a value beyond the display's range was not clamped");
        slider.SetBuddies(0.5, nullptr, nullptr, false);
        Assert(14, slider.GetPos() == 5000, "SetBuddies(0.5) did not put the slider at 5000");

        // A new range keeps the position's share of the span.
        slider.Slider::SetPos(15000);
        slider.SetRange(0.0, 4.0, 0.5);
        // Position 15000 of 20000 is three quarters of the old span, and three quarters of the new
        // 40000 is 30000. The value therefore goes from 1.5 to 3.0. The page of 0.5 becomes 5000
        // positions.
        Assert(18, slider.GetPos() == 30000 && slider.GetPageSize() == 5000,
               ("a new range moved the slider to " + std::to_string(slider.GetPos())).c_str());
        slider.SetRange(0.0, 2.0, 0.1);
        slider.SetBuddies(0.5, nullptr, nullptr, false);

        // Values within 0.05 of 0 are read as 0. Position 300 is 0.03 and snaps, position 600 is
        // 0.06 and is read as it stands.
        slider.SetSnap(0.0, 0.05);
        slider.Slider::SetPos(300);
        Near(15, 0.0, slider.GetValue(), "0.03 near the snap value 0");
        slider.Slider::SetPos(600);
        Near(16, 0.06, slider.GetValue(), "0.06 outside the snap tolerance");
        // The tolerance goes back to 0 so that snapping plays no part in the whole-number check.
        slider.SetSnap(0.0, 0.0);
        slider.SetWholeNumbers(true);
        // 19999 is 1.9999. Rounding to the nearest whole number would give 2, so the expected 1
        // shows that the fraction is cut off.
        slider.Slider::SetPos(19999);
        Near(17, 1.0, slider.GetValue(), "whole numbers round down");
    }

    void Knee()
    {
        vekEdit edit;
        vekSlider slider;
        MakeWithDisplay(edit, slider, 310);
        slider.SetRange(0.0, 100.0, 1.0);
        Assert(20, slider.SetKnee(0.5, 10.0), "a knee inside the display's range was refused");
        struct Row
        {
            int position;
            double value;
        };
        // The knee puts the value 10 at half the travel, with a straight line on either side. A
        // quarter of the travel is half of 0..10, so 5. Three quarters is halfway from 10 to 100,
        // so 10 + 45 = 55. The two ends keep the range's own limits.
        const Row rows[] = {{500000, 10.0}, {250000, 5.0}, {750000, 55.0}, {0, 0.0}, {1000000, 100.0}};
        for (const Row& row : rows) {
            slider.Slider::SetPos(row.position);
            Near(21, row.value, slider.GetValue(), ("knee scale at position " + std::to_string(row.position)).c_str());
            slider.SetValue(row.value);
            // The way back from value to position ends in an integer, so a difference of one
            // position is accepted.
            Assert(22, std::abs(slider.GetPos() - row.position) <= 1,
                   ("SetValue on the knee scale did not come back to " + std::to_string(row.position)).c_str());
        }
    }

    void Refusals()
    {
        // Emptied first, so that the text found by check 32 must come from the refusals below and
        // not from an earlier error.
        vekErrorMGR::ClearErrors();
        vekSlider bare;
        bare.Create(StyleChild | StyleVisible, Rect{10, 40, 210, 70}, &m_dialog, 320);
        Assert(30, !bare.SetRange(0.0, 1.0, 0.1), "a range without a display was taken");
        Assert(31, !bare.SetKnee(0.5, 10.0) && !bare.HasKnee(), "a knee without a display was taken");
        Assert(32, vekErrorMGR::GetLastErrorText().Find("display") >= 0, "the refused knee was not reported");
        // vekSlider has just refused a range without a display, so the range is set on the
        // platform's slider. The value is then the plain position, 5000 / 10000 = 0.5.
        bare.Slider::SetRange(0, 10000);
        bare.Slider::SetPos(5000);
        Near(33, 0.5, bare.GetValue(), "a slider without a display and knee");

        vekEdit edit;
        edit.Create(StyleChild | StyleVisible, Rect{10, 10, 110, 30}, &m_dialog, 321);
        vekSlider unranged;
        unranged.Create(StyleChild | StyleVisible, Rect{10, 80, 210, 110}, &m_dialog, 322);
        unranged.AttachDisplay(&edit.GetValueDisplayer(), nullptr, nullptr, true);
        // An attached display is not enough: the knee's value is measured against the display's
        // range, which is not set until the next statement.
        Assert(34, !unranged.SetKnee(0.5, 10.0), "a knee over a display without a range was taken");
        unranged.SetRange(0.0, 100.0, 1.0);
        struct Row
        {
            double fraction;
            double value;
        };
        // The knee must lie strictly inside both scales. The first two rows have a fraction at the
        // end of the travel and below it, the others a value at the lower limit, at the upper
        // limit and beyond it.
        const Row bad[] = {{1.0, 10.0}, {-0.5, 10.0}, {0.5, 0.0}, {0.5, 100.0}, {0.5, 200.0}};
        for (const Row& row : bad)
            Assert(35, !unranged.SetKnee(row.fraction, row.value) && !unranged.HasKnee(),
                   ("a knee at " + std::to_string(row.fraction) + " with value " + std::to_string(row.value) + " was taken").c_str());
        vekErrorMGR::ClearErrors();
    }

    void UserMoves()
    {
        vekEdit edit;
        vekSlider slider(OnChange, 7, OnFocusLost);
        MakeWithDisplay(edit, slider, 330);
        slider.SetRange(0.0, 10.0, 1.0);
        slider.SetValue(2.0);
        // Reset after the range and the start value are set, so that the count holds just the key
        // press.
        g_changes = 0;
        slider.SetFocus();
        Input::PressKey(slider, KeyRight);
        Assert(40, g_changes == 1, ("a key move called the change callback " + std::to_string(g_changes) + " times").c_str());
        Near(41, slider.GetValue(), g_lastValue, "the value told to the callback");
        Assert(42, g_lastValue > 2.0, "the right arrow did not move the slider up");
        double shown = 0.0;
        edit.GetText().GetAsDouble(shown);
        // The display holds text, which may carry fewer digits than the value, hence the wider
        // tolerance.
        Assert(43, std::fabs(g_lastValue - shown) < 1e-3, "the display does not show the value after the move");
        // Losing the focus reports the raw position.
        slider.SetKnee(0.5, 1.0);
        // With a knee the scaled value and position / 10000 differ between the ends, so the check
        // can tell which one is reported. The position is read after SetKnee and before the focus
        // leaves.
        const double raw = slider.GetPos() / 10000.0;
        edit.SetFocus();
        Assert(44, g_focusData == 7 && std::fabs(g_focusValue - raw) < 1e-9, "the focus-lost callback did not get the raw position");
    }

    void EditSlider()
    {
        vekEditSlider slider;
        Assert(50, slider.Create(&m_dialog, 340, Rect{0, 0, 80, 20}, Rect{0, 20, 120, 50}, false), "the edit slider was not made");
        Assert(51, !slider.IsEnabled() && !slider.GetEdit()->IsEnabled(), "the edit slider is not disabled as asked");
        slider.MoveTo(Point{30, 100});
        // The edit, 80 by 20, goes to the point itself. The slider, 120 by 30, starts at the
        // edit's bottom, 100 + 20 = 120.
        Assert(52, slider.GetEdit()->GetRect() == (Rect{30, 100, 110, 120}) && slider.GetRect() == (Rect{30, 120, 150, 150}),
               "the slider is not below its edit at the point");
        const Size size = slider.GetSize();
        // The width is the larger of 80 and 120, the height the sum 20 + 30.
        Assert(53, size.width == 120 && size.height == 50, "the size is not the wider width and both heights");
        // Must come before SetRange, which refuses a slider without a display.
        slider.AttachOwnEdit();
        slider.SetRange(0.0, 4.0, 1.0);
        slider.SetValue(3.0);
        double shown = 0.0;
        slider.GetEdit()->GetText().GetAsDouble(shown);
        Near(54, 3.0, shown, "the edit slider's own edit");
        slider.SetEditFont(14);

        // Taking over a dialog's slider and edit: same places and ids, the edit shows the value.
        Slider plainSlider;
        plainSlider.Create(StyleChild | StyleVisible, Rect{200, 40, 300, 70}, &m_dialog, 342);
        EditControl plainEdit;
        plainEdit.Create(StyleChild | StyleVisible, Rect{200, 10, 280, 30}, &m_dialog, 343, "1.5");
        vekEditSlider taken;
        Assert(55, taken.AttachToDialog(342, 343, &m_dialog), "the dialog's slider and edit were not taken over");
        Assert(56, !plainSlider.IsCreated() && !plainEdit.IsCreated() && taken.GetRect() == (Rect{200, 40, 300, 70})
                       && taken.GetEdit()->GetRect() == (Rect{200, 10, 280, 30}) && taken.GetId() == 342 && taken.GetEdit()->GetId() == 343,
               "the new controls do not stand in the old ones' places with their ids");
        taken.SetRange(0.0, 2.0, 0.5);
        // No AttachOwnEdit is called here: AttachToDialog has already made the new edit the
        // display. 0.75 differs from the old edit's 1.5, so a text merely carried over would fail.
        taken.SetValue(0.75);
        double takenShown = 0.0;
        taken.GetEdit()->GetText().GetAsDouble(takenShown);
        Near(57, 0.75, takenShown, "the taken-over edit as the display");
        vekEditSlider missing;
        Assert(58, !missing.AttachToDialog(998, 999, &m_dialog), "taking over missing controls answered true");
    }

    void Separators()
    {
        vekSeparatorToggleButton toggle;
        toggle.Create(0, Rect{10, 200, 30, 220}, &m_dialog, true, 350);
        // Sets a known start, so that the first click must lead to state 1 and the second back to
        // 0.
        toggle.SetState(0);
        Input::Click(toggle, MouseLeft, Point{5, 5});
        Assert(60, toggle.GetState() == 1 && toggle.GetImageId() == vekSeparatorToggleButton::IMAGE_STATE_ON,
               "a click did not switch the toggle on");
        Input::Click(toggle, MouseLeft, Point{5, 5});
        Assert(61, toggle.GetState() == 0 && toggle.GetImageId() == vekSeparatorToggleButton::IMAGE_STATE_OFF,
               "a second click did not bring the toggle back to state 0 and picture 9011");

        vekSeparatorButton line(true);
        Assert(62, line.Create(&m_dialog, Rect{40, 200, 50, 240}, 351) && line.GetHelpID() == 351,
               "the separator was not made with its id as help id");
        // The etched line: shadow at the top left, 3 pixels wide in the middle.
        Image picture;
        line.Render(picture);
        const uint32_t shadow = Desktop::GetSystemColor(Desktop::ColorButtonShadow) & 0xFFFFFF;
        Assert(64, (picture.GetPixel((10 - 3) / 2, 20) & 0xFFFFFF) == shadow, "the separator's line is not at its middle");
        m_dialog.commands.clear();
        Input::Click(line, MouseLeft, Point{5, 5});
        // A command might be posted and not sent at once, so the queue is emptied before counting.
        MessageLoop::PumpPending();
        Assert(63, m_dialog.CountCommands(351) == 0, "a click on a separator made a command");
    }
};

VEK_REGISTER_UTEST(vekSliderTest);
