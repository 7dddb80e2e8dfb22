// The IP-address control: an address set is read back as the same dotted text; a text that
// is no address shows the parser's "no address", 255.255.255.255; fields typed out of range
// or left empty read as the control's fields would.

#include "vekIPControl.h"
#include "vekUTest.h"

#include "plMessageLoop.h"
#include "plWindow.h"

#include <string>

class vekIPControlTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        platform::Window dialog;
        dialog.Create(platform::DialogClassName, "Address", platform::StylePopup, platform::Rect{0, 0, 300, 100}, nullptr);
        vekIPControl control;
        control.Create(0, platform::Rect{10, 10, 200, 30}, &dialog, 1001);

        struct Row
        {
            const char* set;
            const char* expected;
        };
        const Row rows[] = {
            {"192.168.0.10", "192.168.0.10"}, {"0.0.0.0", "0.0.0.0"},          {"255.255.255.255", "255.255.255.255"},
            {"not an address", "255.255.255.255"}, {"192.168.0", "255.255.255.255"}, {"192.168.0.256", "255.255.255.255"},
            {"1.2.3.4.5", "255.255.255.255"},     {"", "255.255.255.255"},
        };
        for (const Row& row : rows) {
            control.SetAddress(vekString(row.set));
            const vekString got = control.GetAddress();
            Assert(1, got.CompareWithCase(row.expected),
                   ("SetAddress(\"" + std::string(row.set) + "\") read back \"" + got.GetString() + "\" instead of " + row.expected).c_str());
        }

        const Row typed[] = {{"10..3.", "10.0.3.0"}, {"", "0.0.0.0"}, {"300.1.1.1", "255.1.1.1"}};
        for (const Row& row : typed) {
            control.platform::Window::SetText(row.set);
            const vekString got = control.GetAddress();
            Assert(2, got.CompareWithCase(row.expected),
                   ("the fields \"" + std::string(row.set) + "\" read \"" + got.GetString() + "\" instead of " + row.expected).c_str());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPControlTest);
