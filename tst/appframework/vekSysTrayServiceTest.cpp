// The tray service: both configuration keys always written, no icon work outside service
// mode, the hidden window and Alt+Tab style in service mode, the icon record after AddIcon
// and SetToolTip (cut to 127 characters), the error state through the listener, the tray menu
// on a right click, working without a tray where the desktop has none (offscreen), and no
// configuration file made when there is none.

#include "vekAppFrameworkFixture.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekPathUtils.h"
#include "vekSysTrayService.h"
#include "vekUTest.h"
#include "vekWndUtils.h"

#include "plMenu.h"
#include "plMessageLoop.h"
#include "plTrayIcon.h"

#include <cstring>
#include <string>
#include <vector>

// One frame window serves all four tests, while each test makes its own service and sets up the
// configuration that service will read. The tests therefore have to set the frame's visibility and
// the file's contents themselves before they check either.
class vekSysTrayServiceTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekSysTrayServiceTest");
        // Every test below writes into this folder or builds a path in it, so the run ends here
        // without one.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The object stays in scope until Run returns, so it outlives every test that reads the
        // configuration.
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        if (!Assert(2, m_frame.Open(), "no frame window"))
            return false;

        TestNormalMode(scratch);
        TestServiceMode(scratch);
        TestTrayMenu(scratch);
        TestNoConfiguration(scratch);
        m_frame.Destroy();
        return HasPassed();
    }

private:
    vekTestFrame m_frame;

    void TestNormalMode(const vekUTestScratchFolder& scratch)
    {
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n");
        vekSysTrayService service;
        Assert(10, !service.IsActive() && service.GetFrame() == nullptr, "a service never set up is active");
        // The style is passed in and may be changed by Attach, so it is checked again after the
        // call.
        uint32_t style = platform::StyleVisible;
        Assert(11, !service.Attach(&m_frame, style) && (style & platform::StyleVisible) != 0 && !service.IsServiceMode(),
               "without the Service key the service chose service mode or hid the frame");
        vekConfig config;
        // Each default is the opposite of the expected value. If Attach had not written a key, the
        // default would come back and the check would fail: a missing Service would read as true,
        // a missing AltTab as false.
        Assert(12, !config.ReadSectionBool("SYSTEMTRAY", "Service", true) && config.ReadSectionBool("SYSTEMTRAY", "AltTab", false),
               "Service was not written as false and AltTab as true");
        Assert(13, !config.ReadSectionString("SYSTEMTRAY", "AltTab", "").IsEmpty(), "AltTab was not written");
        // Held by reference, so the later checks see what the calls in between did to the
        // service's own record.
        const vekSysTrayService::IconRecord& record = service.GetIconRecord();
        Assert(14, record.id == 2000 && record.version == 5 && record.callbackMessage == 1025 && record.size == 504 && record.window == nullptr,
               "the icon record is not set up as id 2000, version 5, message 1025");
        service.AddIcon();
        service.SetToolTip(vekString("test"));
        service.SetIconState(true);
        Assert(15, record.flags == 0 && record.icon == nullptr && record.tip[0] == '\0' && !service.IsIconShown(),
               "outside service mode the icon record was changed or an icon shown");
        // Starts as null because the call is expected to leave it untouched outside service mode.
        platform::Window* parent = nullptr;
        service.GetParentWindow(parent);
        Assert(16, parent == nullptr, "outside service mode the frame got a parent");
    }

    void TestServiceMode(const vekUTestScratchFolder& scratch)
    {
        // Both keys differ from what TestNormalMode expects as written defaults, which shows that
        // values already present are read and not replaced.
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n[SYSTEMTRAY]\nService=1\nAltTab=0\n");
        vekSysTrayService service;
        // Two style bits are set so that taking off the visible bit can be told from clearing the
        // whole style.
        uint32_t style = platform::StyleVisible | platform::StyleCaption;
        Assert(20, service.Attach(&m_frame, style) && service.IsServiceMode() && (style & platform::StyleVisible) == 0
                       && (style & platform::StyleCaption) == platform::StyleCaption,
               "service mode did not make the hidden window or did not take WS_VISIBLE off the frame's style alone");
        Assert(21, service.GetExtendedStyle() == vekSysTrayService::EX_TOOLWINDOW && !service.IsVisible(),
               "with AltTab false the hidden window does not carry the tool-window style");
        platform::Window* parent = nullptr;
        service.GetParentWindow(parent);
        // The null check matters: if no hidden window had been made, two null pointers would
        // compare equal and the test would pass.
        Assert(22, parent == service.GetWindowHandle() && parent != nullptr, "in service mode the frame's parent is not the service's window");

        service.AddIcon();
        const vekSysTrayService::IconRecord& record = service.GetIconRecord();
        // The record is filled in whether or not the desktop has a tray. Only IsIconShown depends
        // on that, which is why it is checked apart from the record.
        Assert(23, record.flags == 7 && record.window == &m_frame && record.icon == &GetProgramIcon() && record.tip[0] != '\0',
               "AddIcon did not set flags 7, the frame, the program icon and a tooltip");
        if (!platform::TrayIcon::IsAvailable())
            Assert(24, !service.IsIconShown(), "without a tray an icon counts as shown");
        else
            Assert(24, service.IsIconShown(), "the desktop has a tray but the icon was not shown");

        service.SetToolTip(vekString("test"));
        // AddIcon left the flags at 7. They must now equal FLAG_TIP alone, so the call has to
        // replace the flags and not add to them.
        Assert(25, record.flags == vekSysTrayService::FLAG_TIP && std::string(record.tip) == "test",
               "SetToolTip did not set the tip flag alone and the exact text");
        // 200 characters are well over the limit. The length of 127 is measured with strlen, so
        // the cut text must also end in a terminator.
        const std::string longTip(200, 'x');
        service.SetToolTip(vekString(longTip.c_str()));
        Assert(26, std::strlen(record.tip) == 127, ("a tooltip of 200 characters kept " + std::to_string(std::strlen(record.tip))).c_str());

        // The number 8 travels in the pointer argument itself. It is a value to compare, not an
        // address to read.
        vekCallbackInfo error(39, reinterpret_cast<void*>(8));
        service.OnNotify(error);
        Assert(27, record.icon == &GetSecondIcon(), "callback 39 with data 8 did not switch to the error icon");
        // Sent while the error icon is set, since only then does the return to the program icon
        // prove anything.
        vekCallbackInfo fine(39, reinterpret_cast<void*>(1));
        service.OnNotify(fine);
        Assert(28, record.icon == &GetProgramIcon(), "callback 39 with other data did not switch back to the program icon");
        // Carries the same data 8 that brought up the error icon, so the id alone can keep the
        // icon from changing.
        vekCallbackInfo other(40, reinterpret_cast<void*>(8));
        service.OnNotify(other);
        Assert(29, record.icon == &GetProgramIcon(), "another callback id changed the icon");

        vekConfig config;
        Assert(30, config.ReadSectionBool("SYSTEMTRAY", "AltTab", true) == false, "AltTab was not written back with the value read");
        // The frame is made visible first, so that a ShowMainWindow that hid it in service mode
        // would be noticed.
        m_frame.Show(true);
        service.ShowMainWindow();
        Assert(31, m_frame.IsVisible(), "ShowMainWindow in service mode changed the frame");
        service.RemoveIcon();
        Assert(32, !service.IsIconShown(), "RemoveIcon left the icon shown");
    }

    void TestTrayMenu(const vekUTestScratchFolder& scratch)
    {
        // There is no Service key, so the service attaches in normal mode. The State value is for
        // the RestorePlacement check further down, not for the menu.
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n[DESKTOP]\nState=0\n");
        vekSysTrayService service;
        uint32_t style = 0;
        service.Attach(&m_frame, style);
        std::vector<std::string> items;
        int tracked = 0;
        // The handler takes the place of a menu on the screen and writes down its items. It holds
        // references to two local variables, so it has to be removed before this method returns.
        platform::Menu::SetTrackHandler([&items, &tracked](const platform::Menu& menu, platform::Point) {
            ++tracked;
            for (int i = 0; i < menu.GetCount(); ++i) {
                const platform::Menu::Item* item = menu.GetItem(i);
                // A null item becomes a question mark, which spoils the comparison below and shows
                // up in its message.
                items.push_back(item != nullptr ? item->text + ":" + std::to_string(item->id) : "?");
            }
            return 0;
        });
        // Sent before the right click, while the count is still 0. The right click must then bring
        // it to exactly 1.
        service.OnTrayMessage(2000, platform::TrayIcon::MouseLeftDoubleClick);
        Assert(40, tracked == 0, "a notification other than the right button opened the tray menu");
        service.OnTrayMessage(2000, platform::TrayIcon::MouseRightDown);
        platform::Menu::SetTrackHandler(nullptr);
        std::string joined;
        for (const std::string& item : items)
            joined += item + "|";
        // Each item is written as text, colon, id and bar. The separator has no text and id 0, so
        // it appears as ":0|".
        Assert(41, tracked == 1 && joined == "Help...:57670|About...:57664|:0|Close:57665|",
               ("the tray menu is not Help, About, a separator and Close: " + joined).c_str());

        m_frame.Show(true);
        service.RestorePlacement();
        Assert(42, !m_frame.IsVisible(), "State 0 of section DESKTOP did not hide the frame");
        // The file changes under a service that is already attached, so RestorePlacement has to
        // read the configuration again at each call to give a different result here.
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n");
        service.RestorePlacement();
        Assert(43, m_frame.IsVisible(), "the default show state did not restore the frame");
    }

    // Without a configuration file none is made for the tray keys: a file of them alone would
    // stand in for the configuration the program would otherwise be given.
    void TestNoConfiguration(const vekUTestScratchFolder& scratch)
    {
        // The default file is set through static functions and so is shared. It is put back
        // straight after Attach, before the checks.
        const vekString saved = vekConfig::GetDefaultFile();
        const vekString missing = scratch / "none.cfg";
        vekConfig::SetDefaultFile(missing.GetString());
        vekSysTrayService service;
        uint32_t style = platform::StyleVisible;
        const bool serviceMode = service.Attach(&m_frame, style);
        vekConfig::SetDefaultFile(saved.GetString());
        Assert(50, !serviceMode && service.GetFrame() == &m_frame && (style & platform::StyleVisible) != 0,
               "without a configuration the service should attach to the frame outside service mode");
        Assert(51, GetPathType(missing.GetString()) != vekPATH_FILE, "a configuration file was made for the tray keys");
    }
};

VEK_REGISTER_UTEST(vekSysTrayServiceTest);
