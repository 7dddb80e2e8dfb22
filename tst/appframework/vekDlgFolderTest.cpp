// The folder chooser, driven as a user would: without a start folder only a folder confirmed
// with OK is chosen; with one, every selection is the chosen path at once (also after Cancel,
// when the answer says nothing was chosen); a typed name that is no folder becomes a path in
// the selected folder's parent (the dialog's folder without a selection), with or without a
// separator, and is offered to be made unless told not to.

#include "vekAppFrameworkFixture.h"
#include "vekDlgFolder.h"
#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plFolderDialog.h"
#include "plMessageLoop.h"

#include <functional>
#include <string>

namespace {

// Acts on the folder dialog once it runs.
using FolderDriver = vekActiveDialogDriver<platform::FolderDialog>;

// The dialog's OK; a choice the dialog did not take must not leave the test waiting.
void Confirm(platform::FolderDialog& dialog)
{
    if (!dialog.Accept())
        dialog.Reject();
}

} // namespace

class vekDlgFolderTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekUTestScratchFolder scratch("vekDlgFolderTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        scratch.MakeFolder("a");
        scratch.MakeFolder("b");
        const std::string a = (scratch / "a").GetString();
        const std::string b = (scratch / "b").GetString();
        FolderDriver driver;

        {
            vekDlgFolder chooser(vekString("Pick"), vekString(), 0);
            driver.Start([&](platform::FolderDialog& dialog) {
                dialog.SelectFolder(b);
                dialog.Reject();
            });
            Assert(2, chooser.Run() == vekDlgFolder::NOT_CHOSEN && chooser.GetPath().IsEmpty(),
                   "without a start folder a selection is not the chosen path");
        }
        {
            vekDlgFolder chooser(vekString("Pick"), vekString(), 0);
            driver.Start([&](platform::FolderDialog& dialog) {
                dialog.SelectFolder(b);
                Confirm(dialog);
            });
            const int answer = chooser.Run();
            Assert(3, answer == vekDlgFolder::CHOSEN, "a folder confirmed with OK is chosen");
            AssertText(4, chooser.GetPath(), b.c_str(), "the confirmed folder");
        }
        {
            vekDlgFolder chooser(vekString("Pick"), vekString(a.c_str()), 0);
            std::string statusSeen;
            driver.Start([&](platform::FolderDialog& dialog) {
                dialog.SelectFolder(b);
                statusSeen = dialog.GetStatusText();
                dialog.Reject();
            });
            const int answer = chooser.Run();
            Assert(5, answer == vekDlgFolder::NOT_CHOSEN, "Cancel answers not chosen");
            AssertText(6, chooser.GetPath(), b.c_str(), "with a start folder the last selection is kept");
            AssertText(7, vekString(statusSeen.c_str()), b.c_str(), "the selection is shown as status text");
        }
        {
            vekDlgFolder chooser(vekString("Pick"), vekString(a.c_str()), 0);
            driver.Start([&](platform::FolderDialog& dialog) { Confirm(dialog); });
            Assert(8, chooser.Run() == vekDlgFolder::CHOSEN, "the start folder can be confirmed");
            AssertText(9, chooser.GetPath(), a.c_str(), "the start folder is preselected");
        }
        struct Row
        {
            int options;
            const char* typed;
            std::string path;
        };
        const Row rows[] = {
            {vekDlgFolder::OPTION_NAME_LINE | vekDlgFolder::OPTION_NO_CREATE, "fresh",
             std::string(scratch.GetPath().GetString()) + "/fresh"},
            {vekDlgFolder::OPTION_NAME_LINE | vekDlgFolder::OPTION_NO_CREATE | vekDlgFolder::OPTION_NO_SEPARATOR, "fresh",
             std::string(scratch.GetPath().GetString()) + "fresh"},
            // Offered but not made: offscreen the question answers No.
            {vekDlgFolder::OPTION_NAME_LINE, "offered", std::string(scratch.GetPath().GetString()) + "/offered"},
        };
        for (const Row& row : rows) {
            vekDlgFolder chooser(vekString("Pick"), vekString(a.c_str()), row.options);
            driver.Start([&](platform::FolderDialog& dialog) {
                dialog.TypeName(row.typed);
                Confirm(dialog);
            });
            const int answer = chooser.Run();
            std::string message = std::string("typed \"") + row.typed + "\" with options " + std::to_string(row.options);
            Assert(10, answer == vekDlgFolder::CHOSEN && chooser.WasNameTyped(), message.c_str());
            AssertText(11, chooser.GetPath(), row.path.c_str(), message.c_str());
        }
        Assert(12, GetPathType((scratch / "offered").GetString()) != vekPATH_FOLDER,
               "a folder the user did not agree to make is not made");
        {
            vekDlgFolder chooser(vekString("Pick"), vekString(), vekDlgFolder::OPTION_NAME_LINE | vekDlgFolder::OPTION_NO_CREATE);
            driver.Start([&](platform::FolderDialog& dialog) {
                dialog.SelectFolder(std::string(a) + "/");
                dialog.TypeName("inside");
                Confirm(dialog);
            });
            chooser.Run();
            AssertText(13, chooser.GetPath(), (a + "/inside").c_str(),
                       "without a selection a typed name belongs to the folder shown");
        }
        SetMessageBoxesMuted(false);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDlgFolderTest);
