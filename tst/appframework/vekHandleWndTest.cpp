// The dialog-hosting view: a size of 4 pixels or less in either direction is not passed on,
// the same size twice is passed on once, and the scroll size is the hosted dialog's size.

#include "vekAppFrameworkFixture.h"
#include "vekHandleWnd.h"
#include "vekUTest.h"

#include "plMessageLoop.h"

#include <string>
#include <vector>

namespace {

// Replaces the hosted dialog by a fixed size of 321 x 123 and a list of the layout calls. Neither
// override calls the base class, so the list holds exactly the sizes the view handed on.
class HandleWndTestView : public vekHandleWnd
{
public:
    std::vector<platform::Size> passed;
    platform::Size GetDialogSize() override { return platform::Size{321, 123}; }
    void LayoutDialog(platform::Size size) override { passed.push_back(size); }
};

} // namespace

class vekHandleWndTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekTestFrame frame;
        frame.Open(800, 600);
        HandleWndTestView view;
        view.Create(platform::DialogClassName, "", platform::StyleChild | platform::StyleVisible,
                    platform::Rect{0, 0, 300, 200}, &frame, 1);
        platform::MessageLoop::PumpFor(20);
        // Creating the view and pumping may already have passed a size on, so the list is emptied
        // before the checks.
        view.passed.clear();
        view.OnInitialUpdate();
        Assert(1, view.GetScrollSize().width == 321 && view.GetScrollSize().height == 123,
               "the scroll size should be the dialog's size");

        struct Row
        {
            int width;
            int height;
            bool passedOn;
        };
        // The rows share one view, so their order matters: 400 x 300 is passed on the first time
        // and dropped the second, 401 differs by one pixel and goes through, and 5 x 5 is the
        // smallest size above the limit of 4.
        const Row rows[] = {
            {4, 300, false}, {300, 4, false}, {400, 300, true}, {400, 300, false}, {401, 300, true}, {5, 5, true},
        };
        for (const Row& row : rows) {
            // Earlier rows leave their sizes in the list, so a row is judged by whether the count
            // grew.
            const size_t before = view.passed.size();
            view.SetRect(platform::Rect{0, 0, row.width, row.height});
            platform::MessageLoop::PumpFor(10);
            const bool passedOn = view.passed.size() > before;
            std::string message = std::to_string(row.width) + " x " + std::to_string(row.height)
                                  + (row.passedOn ? " should be passed on" : " should not be passed on");
            Assert(2, passedOn == row.passedOn, message.c_str());
            if (passedOn)
                Assert(3, view.passed.back().width == row.width && view.passed.back().height == row.height,
                       (message + " with its own size").c_str());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHandleWndTest);
