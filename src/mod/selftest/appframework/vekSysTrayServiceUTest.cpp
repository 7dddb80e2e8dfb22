// The running program's tray service: a service never set up is not active; the main frame's
// service keeps id 2000, version 5 and message 1025 with no window or icon of the desktop in
// its record; its tooltip and flags show whether start-up put an icon in the tray; AddIcon
// and SetToolTip change the record in service mode only, as the configuration asks.

#include "vekApp.h"
#include "vekConfig.h"
#include "vekFrame.h"
#include "vekSysTrayService.h"
#include "vekUTest.h"
#include "vekWndUtils.h"

#include <string>

class vekSysTrayServiceUTest : public vekUTest
{
public:
    bool Run() override
    {
        {
            vekSysTrayService unused;
            Assert(1, !unused.IsActive(), "service should not be active");
        }
        vekApp* application = vekApp::GetApp();
        vekFrame* frame = application != nullptr ? application->GetMainFrame() : nullptr;
        if (!Assert(2, frame != nullptr, "service should exist"))
            return HasPassed();
        vekSysTrayService& service = frame->GetTrayService();
        const vekSysTrayService::IconRecord& record = service.GetIconRecord();
        Assert(3, service.GetFrame() == frame, "frame mismatch");
        Assert(4, record.id == 2000, "id mismatch");
        Assert(5, record.version == 5, "version mismatch");
        Assert(6, record.callbackMessage == 1025, "message notify mismatch");
        // Outside service mode nothing touches the record. In service mode start-up added the
        // icon, so the record names the frame and the program's icon.
        const bool active = service.IsActive();
        Assert(7, active ? record.window == frame : record.window == nullptr, "tray data hwnd expected to be null");
        Assert(8, active ? record.icon == &GetProgramIcon() : record.icon == nullptr, "tray data icon expected to be null");

        if (active) {
            AssertText(9, vekString(record.tip), frame->GetText().c_str(), "tray data tip should have been set on startup");
            Assert(10, record.flags == vekSysTrayService::FLAG_TIP, "flags should been changed to tip on startup");
        } else {
            Assert(9, record.tip[0] == '\0', "tray data icon expected to be null");
            Assert(10, record.flags == 0, "flags should been changed for iconsetting");
        }

        service.AddIcon();
        const vekConfig config;
        if (config.ReadSectionBool("SYSTEMTRAY", "Service", false)) {
            Assert(11, service.IsActive(), "service should exist");
            Assert(12, service.GetWindowHandle() == &service, "parent not updated properly");
            Assert(13, record.icon == &GetProgramIcon(), "tray data icon expected to be non null");
            Assert(14, record.tip[0] != '\0', "tray data icon expected to be non null");
            Assert(15, record.flags == (vekSysTrayService::FLAG_TIP | vekSysTrayService::FLAG_ICON | vekSysTrayService::FLAG_MESSAGE),
                   "flags should been changed for iconsetting");
            service.SetToolTip(vekString("test"));
            Assert(16, record.flags == vekSysTrayService::FLAG_TIP, "flags should been changed for tip setting");
            Assert(17, std::string(record.tip) == "test", ("tray data tip expected to be \"test\", not \"" + std::string(record.tip) + "\"").c_str());
        } else {
            Assert(18, record.icon == nullptr, "tray data icon expected to be null");
            Assert(19, record.tip[0] == '\0', "tray data icon expected to be null");
            Assert(20, record.flags == 0, "flags should been changed for iconsetting");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSysTrayServiceUTest);
