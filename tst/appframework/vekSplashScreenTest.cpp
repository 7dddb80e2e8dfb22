// The splash screen: one per process, closed by its timer, by CloseSplash (also while it is
// being dragged), hidden when a drag ends and removed later by its timer; dragging moves it;
// the text placement rules; the configured version font size raised to 100; the version text.

#include "vekAppFrameworkFixture.h"
#include "vekCoordinate.h"
#include "vekOemConfigInfo.h"
#include "vekSplashScreen.h"
#include "vekUTest.h"

#include "plDeviceContext.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <string>

// Drives the process-wide splash through ShowSplash, GetSplash and CloseSplash, with simulated
// mouse input and a pumped message loop standing in for the user and the timer. The first groups
// cover its life: shown once, closed by call or timer, dragged, replaced at startup. Text
// placement is checked through a static function, and the configured font on splash objects built
// directly. Since there is only one shared splash, each group that shows one sees that it is gone
// before the next group begins.
class vekSplashScreenTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekSplashScreenTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        // Removes a splash that earlier code in this process may have left. ShowSplash would keep
        // that one and ignore the new text.
        CloseSplash();

        TestOnePerProcessAndTimer();
        TestDragging();
        TestCloseWhileDragging();
        TestTextPlacement();
        TestAtStartup();
        TestConfiguredFont(scratch);
        CloseSplash();
        return HasPassed();
    }

private:
    vekTestFrame m_frame;

    void TestOnePerProcessAndTimer()
    {
        CloseSplash();
        Assert(10, GetSplash() == nullptr, "CloseSplash without a splash left one");
        // The timer value of 60000 is far longer than these checks need, so only CloseSplash ends
        // this splash. The groups that test the timer use 50 and 300.
        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Notice"), vekString("30125"), 60000);
        vekSplashScreen* first = GetSplash();
        Assert(11, first != nullptr && first->IsShown() && first->IsVisible(), "ShowSplash did not show a splash");
        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Second"), vekString("30125"), 60000);
        Assert(12, GetSplash() == first, "a second ShowSplash replaced the existing splash");
        // The text still begins with "Notice", so the second call changed neither the object nor
        // its text. Find gives a position: 0 means at the very start, above 0 somewhere after it.
        Assert(13, first != nullptr && first->GetText().Find("Notice\r\n\r\n") == 0 && first->GetText().Find("\r\nCodebase: 20121113415") > 0,
               ("the splash text is not the notice followed by the version lines: " + (first ? Str(first->GetText()) : std::string())).c_str());
        CloseSplash();
        Assert(14, GetSplash() == nullptr, "CloseSplash did not remove the splash");

        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Timed"), vekString("30125"), 50);
        // Returns as soon as the splash is gone. The 30000 is only the upper limit of the wait,
        // after which it gives false.
        const bool gone = platform::MessageLoop::PumpUntil([] { return GetSplash() == nullptr; }, 30000);
        Assert(15, gone, "the splash's timer did not remove it");
    }

    void TestDragging()
    {
        // The short timer is needed at the end of this group, where it has to remove the splash
        // that the drag has hidden.
        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Drag"), vekString("30125"), 300);
        vekSplashScreen* splash = GetSplash();
        if (!Assert(20, splash != nullptr, "no splash to drag"))
            return;
        splash->SetRect(platform::Rect{100, 100, 300, 200});
        const platform::Rect before = splash->GetRect();
        // Pressed at 10, 10 and moved to 40, 30, the pointer travels 30 and 20. From the rectangle
        // set above, left goes from 100 to 130 and top from 100 to 120, while the size stays.
        platform::Input::MouseDown(*splash, platform::MouseLeft, platform::Point{10, 10});
        Assert(21, splash->IsDragging(), "pressing the left button on the splash did not start a drag");
        platform::Input::MouseMove(*splash, platform::Point{40, 30});
        const platform::Rect moved = splash->GetRect();
        Assert(22, moved.left == before.left + 30 && moved.top == before.top + 20 && moved.Width() == before.Width(),
               ("dragging by 30, 20 did not move the splash by that much: " + std::to_string(moved.left - before.left) + ", "
                + std::to_string(moved.top - before.top))
                   .c_str());
        // During a drag Hide refuses and returns false, so the window does not vanish under the
        // user's pointer.
        Assert(23, !splash->Hide() && splash->IsShown(), "a splash being dragged was hidden");
        platform::Input::MouseUp(*splash, platform::MouseLeft, platform::Point{40, 30});
        // Hiding and removing are separate steps. After the drag the object still exists, so a
        // non-null GetSplash does not mean that a splash is visible.
        Assert(24, !splash->IsDragging() && !splash->IsShown() && !splash->IsVisible() && GetSplash() == splash,
               "releasing the button did not hide the splash while keeping it until its timer");
        // Once this succeeds the splash pointer is stale, so only GetSplash is asked from here on.
        const bool gone = platform::MessageLoop::PumpUntil([] { return GetSplash() == nullptr; }, 30000);
        Assert(25, gone, "the timer did not remove the splash hidden by a drag");
    }

    void TestCloseWhileDragging()
    {
        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Held"), vekString("30125"), 60000);
        vekSplashScreen* splash = GetSplash();
        if (!Assert(30, splash != nullptr, "no splash to hold"))
            return;
        platform::Input::MouseDown(*splash, platform::MouseLeft, platform::Point{5, 5});
        platform::Input::MouseMove(*splash, platform::Point{25, 5});
        // Unlike Hide, CloseSplash must win over a drag in progress.
        CloseSplash();
        Assert(31, GetSplash() == nullptr, "CloseSplash left a splash that was being dragged on the screen");
        // Shows that the interrupted drag left nothing behind that would block the next splash.
        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Next"), vekString("30125"), 60000);
        Assert(32, GetSplash() != nullptr && GetSplash()->IsShown(), "after closing a dragged splash no new splash could be shown");
        CloseSplash();
    }

    void TestAtStartup()
    {
        ShowSplash(&m_frame, vekString("NOSUCHSPLASH"), vekString("Old"), vekString("30125"), 60000);
        vekSplashScreen* old = GetSplash();
        // Replaces the existing splash, where ShowSplash would have kept it.
        ShowSplashAtStartup(&m_frame, vekString("30125"), 60000);
        vekSplashScreen* started = GetSplash();
        // Judged by the text, not by comparing pointers: the new splash may be allocated at the
        // address the old one had, so equal pointers would prove nothing.
        Assert(45, started != nullptr && started->IsShown() && started->GetText().Find("Old") != 0,
               "ShowSplashAtStartup did not replace the existing splash with the edition's");
        (void)old;
        CloseSplash();
    }

    void TestTextPlacement()
    {
        struct Row
        {
            double x;
            int align;
            platform::Rect rect;
            const char* what;
        };
        // All rows use an area of 400 by 300 and Y 50, which becomes the top. X -1 is a special
        // value for centring, other negative values give the left edge as their positive amount,
        // and zero or more right-aligns with both sides moved left by 10: X 100 gives 90 to 390.
        const Row rows[] = {
            {-1.0, platform::DeviceContext::AlignCenter, platform::Rect{0, 50, 400, 300}, "X -1 centres across the width"},
            {-30.0, platform::DeviceContext::AlignLeft, platform::Rect{30, 50, 400, 300}, "X -30 starts at 30, left-aligned"},
            {0.0, platform::DeviceContext::AlignRight, platform::Rect{-10, 50, 390, 300}, "X 0 right-aligns in the narrowed rectangle"},
            {100.0, platform::DeviceContext::AlignRight, platform::Rect{90, 50, 390, 300}, "X 100 right-aligns from 90"},
        };
        for (const Row& row : rows) {
            int align = -1;
            const platform::Rect rect = vekSplashScreen::GetTextRect(vekCoordinate(row.x, 50.0, 0.0), 400, 300, align);
            Assert(40, align == row.align && rect == row.rect, row.what);
        }
    }

    void TestConfiguredFont(const vekUTestScratchFolder& scratch)
    {
        struct Row
        {
            int configured;
            // A configured size has a lower limit of 100: 60 is raised to 100, while 100 and 180
            // stay.
            int used;
        };
        const Row rows[] = {{60, 100}, {100, 100}, {180, 180}};
        for (const Row& row : rows) {
            const std::string text = "[DEFAULT]\n[Test_OEM]\nVersion.FontSize=" + std::to_string(row.configured) + "\nVersion.Font=Courier\nVersion.x=-5\n";
            scratch.WriteFile("orvane.cfg", text.c_str());
            // Must follow the write and come before the constructor, which picks up the font and
            // position. "Test" selects the section [Test_OEM].
            vekOemConfigInfo::LoadOemConfig("Test");
            vekSplashScreen splash(&m_frame, vekString("NOSUCHSPLASH"), vekCoordinate(1.0, 2.0, 0.0), vekString(""), vekString("30125"), 0);
            // The constructor was given X 1.0, yet -5.0 is expected: the configured Version.x
            // overrides the argument.
            Assert(50, splash.GetFontSize() == row.used && splash.GetFontName().CompareWithCase("Courier") && splash.GetTextPosition().GetX() == -5.0,
                   ("a configured version font size of " + std::to_string(row.configured) + " became " + std::to_string(splash.GetFontSize())).c_str());
        }
        vekOemConfigInfo::LoadOemConfig("");
        vekSplashScreen plain(&m_frame, vekString("NOSUCHSPLASH"), vekCoordinate(1.0, 2.0, 0.0), vekString(""), vekString("30125"), 0);
        // The lower limit of 100 applies to configured sizes only, so the default of 80 stays
        // below it.
        Assert(51, plain.GetFontSize() == 80 && plain.GetFontName().CompareWithCase("Arial"), "without an edition configuration the font is not Arial at 80");
    }
};

VEK_REGISTER_UTEST(vekSplashScreenTest);
