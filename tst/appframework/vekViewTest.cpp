// The view base: coded mouse events for the handler, wheel notches, moved and still moves,
// the context menu on a plain right-button release only (not with Ctrl held, not when the
// handler shows its own), the default menu name "RUBBISH" and no menu without definitions.

#include "vekAppFrameworkFixture.h"
#include "vekMenuDef.h"
#include "vekMouseHandler.h"
#include "vekPopupMenu.h"
#include "vekUTest.h"
#include "vekView.h"

#include "plInput.h"
#include "plMenu.h"
#include "plMessageLoop.h"

#include <string>
#include <vector>

namespace {

class RecordingHandler : public vekMouseHandler
{
public:
    std::vector<int> codes;
    // The answer to OnContextMenu. True means the handler shows a menu of its own, and the view
    // must then open none.
    bool ownMenu = false;
    int menuAsked = 0;
    bool OnMouseEvent(int, int, int, int code) override
    {
        // Codes are kept in order of arrival, so a test can compare a press and its release as one
        // list.
        codes.push_back(code);
        return false;
    }
    bool OnContextMenu(int, int) override
    {
        ++menuAsked;
        return ownMenu;
    }
};

// Makes the view's overridable calls visible to the tests: it counts moved and still, supplies one
// menu item on request and keeps the last menu name.
class TestView : public vekView
{
public:
    int moved = 0;
    int still = 0;
    bool withItems = false;
    vekString menuName;
    void OnMouseMoved(platform::Point) override { ++moved; }
    void OnMouseStill() override { ++still; }
    void FillPopupMenu(vekMenuDef& items) override
    {
        if (withItems)
            items.AddItem("Refresh", 4321, true, false, 0);
    }
    void GetPopupMenuName(vekString& name, platform::Point point) override
    {
        // The base class fills in the name first, so what is kept is its default and not one
        // chosen by the test.
        vekView::GetPopupMenuName(name, point);
        menuName = name;
    }
};

std::string Codes(const std::vector<int>& codes)
{
    std::string text;
    for (int code : codes)
        text += std::to_string(code) + " ";
    return text;
}

} // namespace

// All tests use one view and one running count of opened menus. They therefore compare the count
// with its value at their start, and take their handler off the view before it goes out of scope.
class vekViewTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_frame.Open(), "no frame window"))
            return false;
        m_view.Create("vekView", "", platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 300, 200}, &m_frame, 1);
        // Takes the place of showing a menu: it counts the call and notes the number of items. It
        // refers to this object, so it is removed before Run ends.
        platform::Menu::SetTrackHandler([this](const platform::Menu& menu, platform::Point) {
            ++m_menus;
            m_lastMenuCount = menu.GetCount();
            return 0;
        });
        TestWithoutHandler();
        TestCodes();
        TestWheel();
        TestMoves();
        TestContextMenu();
        platform::Menu::SetTrackHandler(nullptr);
        // Lets go of any simulated keys, which would otherwise still be held for later tests.
        platform::Input::HoldKeys(0);
        m_frame.Destroy();
        return HasPassed();
    }

private:
    vekTestFrame m_frame;
    TestView m_view;
    int m_menus = 0;
    int m_lastMenuCount = 0;

    void TestWithoutHandler()
    {
        // Stays true until the last test turns it off, so in the tests between a missing menu
        // cannot be put down to an empty item list.
        m_view.withItems = true;
        platform::Input::MouseDown(m_view, platform::MouseLeft, platform::Point{10, 10});
        platform::Input::MouseMove(m_view, platform::Point{50, 50});
        platform::Input::Wheel(m_view, 240, platform::Point{50, 50});
        Assert(10, m_view.moved == 0 && m_view.still == 0 && m_menus == 0, "without a handler mouse input did something");
        platform::Input::Click(m_view, platform::MouseRight, platform::Point{20, 20});
        Assert(11, m_menus == 1 && m_lastMenuCount == 1, "without a handler a plain right-button release did not open the context menu");
    }

    void TestCodes()
    {
        RecordingHandler handler;
        m_view.SetMouseHandler(&handler);
        const int buttons[] = {platform::MouseLeft, platform::MouseMiddle};
        for (int button : buttons)
            platform::Input::Click(m_view, button, platform::Point{5, 5});
        // Each button gives a press code and then a release code 1024 higher: 1025 and 2049 for
        // the left, 1026 and 2050 for the middle.
        Assert(20, handler.codes == std::vector<int>({1025, 2049, 1026, 2050}),
               ("left and middle clicks gave the codes " + Codes(handler.codes)).c_str());
        handler.codes.clear();
        handler.ownMenu = true;
        const int before = m_menus;
        platform::Input::Click(m_view, platform::MouseRight, platform::Point{5, 5});
        // The handler still receives the press and the release. It is asked about the menu once,
        // and its yes keeps the view's own menu closed.
        Assert(21, handler.codes == std::vector<int>({1028, 2052}) && handler.menuAsked == 1 && m_menus == before,
               ("a right click gave " + Codes(handler.codes) + "or opened a menu the handler shows itself").c_str());
        m_view.SetMouseHandler(nullptr);
    }

    void TestWheel()
    {
        RecordingHandler handler;
        m_view.SetMouseHandler(&handler);
        struct Row
        {
            int delta;
            std::vector<int> codes;
        };
        // One event for each started step of 120, with the sign choosing the code. 240 gives two,
        // 100 is rounded up to one, -120 gives one and -121 already two.
        const Row rows[] = {{240, {8192, 8192}}, {100, {8192}}, {-120, {16384}}, {-121, {16384, 16384}}};
        for (const Row& row : rows) {
            handler.codes.clear();
            platform::Input::Wheel(m_view, row.delta, platform::Point{30, 30});
            Assert(30, handler.codes == row.codes, ("a wheel delta of " + std::to_string(row.delta) + " gave " + Codes(handler.codes)).c_str());
        }
        m_view.SetMouseHandler(nullptr);
    }

    void TestMoves()
    {
        RecordingHandler handler;
        m_view.SetMouseHandler(&handler);
        // Sets a known starting position. The counters are cleared afterwards, so this first move
        // does not count.
        platform::Input::MouseMove(m_view, platform::Point{100, 100});
        m_view.moved = 0;
        m_view.still = 0;
        // The first move shifts by 3 and 4 and still counts as standing still. The second goes 7
        // to the right and counts as moved.
        platform::Input::MouseMove(m_view, platform::Point{103, 104});
        platform::Input::MouseMove(m_view, platform::Point{110, 104});
        Assert(40, m_view.still == 1 && m_view.moved == 1, "moves of 4 and 7 pixels were not told still, then moved");
        Assert(41, !handler.codes.empty() && handler.codes.back() == 4096, "a move did not reach the handler as code 4096");
        m_view.SetMouseHandler(nullptr);
    }

    void TestContextMenu()
    {
        const int before = m_menus;
        // The view has no handler now and still has its menu item, so only the held key can keep
        // the menu from opening.
        platform::Input::HoldKeys(8);
        platform::Input::Click(m_view, platform::MouseRight, platform::Point{20, 20});
        platform::Input::HoldKeys(0);
        Assert(50, m_menus == before, "a right-button release with Ctrl held opened the menu");
        m_view.withItems = false;
        platform::Input::Click(m_view, platform::MouseRight, platform::Point{20, 20});
        // The recorded name shows that the view did get as far as looking for a menu and then
        // opened none because it had no items.
        Assert(51, m_menus == before && m_view.menuName.CompareWithCase("RUBBISH"),
               "without such a menu and without definitions a menu was shown, or the name was not RUBBISH");
    }
};

VEK_REGISTER_UTEST(vekViewTest);
