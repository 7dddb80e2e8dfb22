// The state reporter: the state named after the highest-ranked bit that is set, IsState with
// all and any bits, listeners told of changes only, the change table; and a real bar showing
// the word in its row's colours with the detail as tooltip, bar ids taken in turn.

#include "vekCallbackInfo.h"
#include "vekListener.h"
#include "vekStateReporter.h"
#include "vekUTest.h"

#include "plImage.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <cstdint>

namespace {

// Drives state reporters through tables of bit changes and compares what they answer with the
// expected value of each row. Run starts with reporters made without a frame: one goes through the
// whole row table, a second answers the mask queries. The helper tests follow with reporters of
// their own, and only TestDisplay makes a real window and bars. Row order matters wherever a table
// shares one reporter, because the expected word depends on the bits that earlier rows left on.
struct StateRowCase
{
    unsigned bits;
    bool on;
    const char* expected;
    const char* message;
};

// The bits add up from row to row. Bit 2 goes on in the 13th row and stays on while 8 and then 16
// go on and off above it, so each time the word falls back to Busy, not Ready. Bit 1 stays on from
// the 4th row and reads Ready, just as no bits at all do. Inserting or moving a row changes what
// the later ones must expect.
const StateRowCase STATE_ROWS[] = {
    {0, false, "Ready", "The state should be Not Homed"},
    {2, true, "Busy", "The state should be Busy"},
    {2, false, "Ready", "The state should be Not Homed"},
    {1, true, "Ready", "The state should be Idle"},
    {16, true, "EStop", "The state should be Estop Pressed"},
    {16, false, "Ready", "The state should be Idle"},
    {2, true, "Busy", "The state should be Busy"},
    {2, false, "Ready", "The state should be Idle"},
    {8, true, "Error", "The state should be Error Active"},
    {8, false, "Ready", "The state should be Idle"},
    {16, true, "EStop", "The state should be EStop Presed"},
    {16, false, "Ready", "The state should be Idle"},
    {2, true, "Busy", "The state should be Busy"},
    {8, true, "Error", "The state should be Error Active"},
    {8, false, "Busy", "The state should be Busy"},
    {16, true, "EStop", "The state should be EStop Presed"},
    {16, false, "Busy", "The state should be Busy"},
    {2, false, "Ready", "The state should be Idle"},
    {1, true, "Ready", "The state should be Idle"},
    {4, true, "Locate", "The state should be Wizard Active"},
    {16, true, "EStop", "The state should be EStop Pressed"},
    {16, false, "Locate", "The state mask has not been set"},
    {4, false, "Ready", "The state should be Idle"},
    {8, true, "Error", "The state should be error active"},
    {16, true, "EStop", "The state should be EStop Pressed"},
    {16, false, "Error", "The state should be Error Active"},
    {8, false, "Ready", "The state should be Idle"},
    {16, true, "EStop", "The state should be EStop Pressed"},
    {2, true, "EStop", "The state should be EStop Pressed"},
    {2, false, "EStop", "The state should be EStop Pressed"},
    {4, true, "EStop", "The state should be EStop Pressed"},
    {4, false, "EStop", "The state should be EStop Pressed"},
};

class CountingListener : public vekListener
{
public:
    int count = 0;
    unsigned lastMask = 0;
    // Other notification ids are passed over, so count holds state notifications alone and the
    // tests can compare it exactly.
    void OnNotify(vekCallbackInfo& info) override
    {
        if (info.GetId() != vekStateReporterBase::NOTIFY_STATE)
            return;
        ++count;
        // The data pointer carries the mask itself as a number and must not be dereferenced. It
        // goes through uintptr_t because a pointer cannot be cast straight to a narrower integer.
        lastMask = static_cast<unsigned>(reinterpret_cast<uintptr_t>(info.GetData()));
    }
};

} // namespace

class vekStateReporterUTest : public vekUTest
{
public:
    bool Run() override
    {
        SetExpectedAsserts(1);
        {
            vekStateReporter reporter(nullptr);
            int check = 1;
            for (const StateRowCase& row : STATE_ROWS) {
                // Checks are numbered from 1, so 29 to 32 are the last four rows. They switch bits
                // 2 and 4 while 16 is still on, and the expected assert is set afresh before each
                // of them. Adding rows earlier in the table shifts this limit, and also runs into
                // check 33 below.
                if (check >= 29)
                    SetExpectedAsserts(1);
                reporter.SetState(row.bits, row.on, vekString());
                AssertText(check++, reporter.GetStateName(), row.expected, row.message);
            }
        }
        {
            // A fresh reporter is needed here, since the table leaves bits 1 and 16 on in the
            // first one.
            vekStateReporter reporter(nullptr);
            Assert(33, !reporter.IsState(2, false), "The reporter shouldn't be in a busy state");
            reporter.SetState(2, true, vekString());
            Assert(34, reporter.IsState(2, false), "The reporter should be in a busy state");
            // 18 is 16 + 2. With only bit 2 on, asking for all the bits fails because 16 is
            // missing, while asking for any of them succeeds through bit 2.
            Assert(35, !reporter.IsState(18, true), "The reporter shouldn't match");
            Assert(36, reporter.IsState(18, false), "The reporter should match busy");
            Assert(37, !reporter.IsState(1, true), "The reporter should not be homed");
            Assert(38, !reporter.IsState(1, false), "The reporter should not be homed");
            reporter.SetState(16, true, vekString());
            Assert(39, reporter.IsState(18, true), "The reporter should match estop and busy");
            Assert(40, reporter.IsState(18, false), "The reporter should match either estop or busy");
        }
        // Nothing in the helper tests is expected to assert, so the setting made for the two
        // blocks above must be taken back before they run.
        SetExpectedAsserts(0);
        TestNotifications();
        TestAllowedChanges();
        TestDisplay();
        return HasPassed();
    }

private:
    void TestNotifications()
    {
        vekStateReporter reporter(nullptr);
        CountingListener listener;
        reporter.Add(&listener);
        reporter.SetState(2, true, vekString("Moving"));
        Assert(41, listener.count == 1 && listener.lastMask == 2, "turning busy on should notify the mask 2");
        // A repeated call has to differ in bits or in detail to count as a change. The detail is
        // compared without regard to case, so MOVING equals the stored Moving.
        reporter.SetState(2, true, vekString("MOVING"));
        Assert(42, listener.count == 1, "the same bits with the same detail (any case) should not notify");
        reporter.SetState(2, true, vekString("Probing"));
        Assert(43, listener.count == 2, "a different detail text should notify");
        // GetDetail takes a row number, not a bit. The 2 here happens to match the busy bit, but
        // check 46 reads row 0 for bit 16.
        AssertText(44, reporter.GetDetail(2), "Probing", "the busy row should keep the new detail");
        reporter.SetState(8, false, vekString());
        Assert(45, listener.count == 2, "clearing a bit that is not set should not notify");
        // Bit 2 is already on, so only 16 is new, yet the listener must receive 18 and not 16. Row
        // 0 comes before row 2, so Stop goes to row 0 and Probing stays where it was.
        reporter.SetState(18, true, vekString("Stop"));
        AssertText(46, reporter.GetDetail(0), "Stop", "the first row among the given bits takes the detail");
        AssertText(47, reporter.GetDetail(2), "Probing", "only the first row among the given bits takes the detail");
        Assert(48, listener.count == 3 && listener.lastMask == 18, "setting two bits should notify the mask 18");
        // The listener is declared after the reporter and is therefore destroyed first, so it is
        // taken off while both still exist.
        reporter.Remove(&listener);
    }

    void TestAllowedChanges()
    {
        struct Case
        {
            unsigned initial;
            unsigned bits;
            bool force;
            bool allowed;
        };
        // Forcing can turn a refusal into a permission: from state 2 a change of bit 1 is refused
        // when plain and allowed when forced, and the same holds for 16 from state 4 and 4 from
        // state 1. No forced case in the table is refused.
        const Case cases[] = {
            {0, 1, false, true},   {0, 4, false, false}, {0, 8, false, true},
            {16, 8, false, true},  {16, 1, false, false}, {16, 8, true, true},
            {8, 16, true, true},   {8, 4, false, false},  {8, 2, false, true},
            {2, 4, false, true},   {2, 1, false, false},  {2, 1, true, true},
            {4, 4, false, true},   {4, 16, true, true},   {4, 16, false, false},
            {1, 2, false, true},   {1, 4, false, false},  {1, 4, true, true},
        };
        for (const Case& c : cases) {
            // Each case gets its own reporter, because SetState adds to the bits already on and
            // the initial state would otherwise mix with that of the case before.
            vekStateReporter reporter(nullptr);
            reporter.SetState(c.initial, true, vekString());
            vekString message;
            message.Format("in state %u a %s change of bits %u should be %s", c.initial, c.force ? "forced" : "plain",
                           c.bits, c.allowed ? "allowed" : "refused");
            // All cases share number 49, so the message built above is what tells them apart.
            Assert(49, reporter.AllowsChange(c.bits, c.force) == c.allowed, message.GetString());
        }
    }

    // Colour of a rendered field pixel (both 0x00BBGGRR).
    static bool SameColour(uint32_t pixel, uint32_t colour) { return (pixel & 0xFFFFFF) == colour; }

    void TestDisplay()
    {
        platform::MessageLoop::Initialise();
        platform::Window frame;
        frame.Create(platform::DialogClassName, "Frame", platform::StylePopup | platform::StyleVisible,
                     platform::Rect{10, 10, 410, 210});
        // Read before either bar is made. The ids are compared with this starting point and not
        // with fixed numbers, so bars made earlier in the same program do not upset the check.
        const int firstId = vekDialogBar::PeekNextBarId();
        vekStateReporter reporter(&frame);
        vekStateReporter second(&frame);
        Assert(50, reporter.CreateBar() && reporter.IsCreated(), "the bar should be made inside its frame");
        Assert(51, second.CreateBar(), "a second bar should be made");
        Assert(52, reporter.GetBarId() == firstId && second.GetBarId() == firstId + 1,
               "bars made one after the other should take consecutive ids");
        Assert(53, reporter.GetDockingSides() == vekDialogBar::DOCK_TOP_OR_BOTTOM,
               "the state bar should dock only at the top or bottom");
        // The reference is kept for the rest of the test, so every later read shows what SetState
        // did to this same field.
        vekEdit& field = reporter.GetStateField();
        Assert(54, field.IsCreated(), "the bar should take over its state field");
        AssertText(55, field.GetText(), "Ready", "a new bar should read Ready");
        AssertText(56, vekString(field.GetToolTipText().c_str()), "Not Homed", "a new bar's tip should be Not Homed");

        struct DisplayCase
        {
            unsigned bits;
            bool on;
            const char* word;
            const char* tip;
            uint32_t background;
        };
        // These rows also build on each other: switching 16 off returns to Busy because bit 2 is
        // still on from the first row. Ready stands for both homed and not homed, so only tip and
        // colour tell those apart. Colours are written blue, green, red, which makes 0x00FFFF
        // yellow.
        const DisplayCase cases[] = {
            {2, true, "Busy", "Busy", 0xE08B6E},
            {16, true, "EStop", "EStop", 0x00FFFF},
            {16, false, "Busy", "Busy", 0xE08B6E},
            {2, false, "Ready", "Not Homed", 0x3C963C},
            {1, true, "Ready", "Homed", 0xB4FFB4},
            {1, false, "Ready", "Not Homed", 0x3C963C},
        };
        for (const DisplayCase& c : cases) {
            // The expected tip is also the detail handed in, even when the row switches a bit off.
            reporter.SetState(c.bits, c.on, vekString(c.tip));
            vekString message;
            message.Format("after bits %u %s", c.bits, c.on ? "on" : "off");
            AssertText(57, field.GetText(), c.word, (message + ": word").GetString());
            AssertText(58, vekString(field.GetToolTipText().c_str()), c.tip, (message + ": tip").GetString());
            platform::Image image;
            field.Render(image);
            // The null test comes first so that no pixel is read from an image that was not drawn.
            // The sample is taken near the left edge at half height.
            Assert(59, !image.IsNull() && SameColour(image.GetPixel(3, image.GetHeight() / 2), c.background),
                   (message + ": background colour").GetString());
        }
        // The frame goes while both reporters still exist. At the end of the scope they are
        // destroyed before the frame object, being declared after it.
        frame.Destroy();
    }
};

VEK_REGISTER_UTEST(vekStateReporterUTest);
