// Context help: topics of dialogs and controls found through the resource header, the help map
// and the topic header; controls without a topic of their own, missing files, the help file of
// the language or the English one, the help window's remembered rectangle, and F1 in a dialog.

#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekHelp.h"
#include "vekNLSUtils.h"
#include "vekOemInfo.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Has to equal the number for IDD_SETUP in the resource.h that WriteHelpFolder writes, because the
// lookup goes from this number to the name.
const int IDD_SETUP = 130;

// Adds nothing to vekDlgBase, so the F1 handling and the topic lookup under test are those of the
// base class.
class SetupDialog : public vekDlgBase
{
public:
    SetupDialog() : vekDlgBase(nullptr, IDD_SETUP, 0, 0) {}
};

} // namespace

class vekHelpTest : public vekUTest
{
public:
    // Points the shared root folder at a scratch folder and puts the old one back at the end. The
    // order counts: TestHelpFiles needs a folder without help files and leaves the English one
    // behind, which TestShowHelp then opens.
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekHelpTest");
        // Leaves before the root folder is changed, so there is nothing to restore on this path.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        const vekString previousRoot = vekNLSUtils::GetRootFolder();
        vekNLSUtils::SetRootFolder(scratch.GetPath().GetString());
        // A help file found once is remembered across calls. One remembered from before would be
        // answered here instead of a search in the scratch folder.
        vekHelp::ForgetHelpFile();
        m_product = vekOemInfo::GetProductName().GetString();

        TestHelpFiles(scratch);
        WriteHelpFolder(scratch);
        TestTopics(scratch);
        TestShowHelp();
        TestWindowDefinition();

        // The remembered path lies in the scratch folder and must not outlive the change back to
        // the old root.
        vekHelp::ForgetHelpFile();
        vekNLSUtils::SetRootFolder(previousRoot.GetString());
        return HasPassed();
    }

private:
    std::string m_product;

    // Writes the three files that a lookup passes through: number to name in resource.h, names of
    // dialog and control to a topic name in the map, topic name to topic number in ContextID.h.
    // For control 1002 that is IDC_SPEED, then IDH_SETUP_SPEED, then 2007.
    void WriteHelpFolder(vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("default");
        // Three entries are there for their gaps. IDC_NOMAP has no map line, IDD_OTHER is a dialog
        // without map lines, and IDC_LOOSE lacks the #define. IDC_LOOSE does have a map line and a
        // topic, so only the missing #define can make 1004 unknown.
        scratch.WriteFile("default/resource.h",
                          "// made by the resource editor\n"
                          "#define IDD_SETUP 130\n"
                          "#define IDC_PORT 1001\n"
                          "#define IDC_SPEED 1002\n"
                          "#define IDC_NOMAP 1003\n"
                          "#define IDC_STATIC -1\n"
                          "#define IDD_OTHER 131\n"
                          "IDC_LOOSE 1004\n");
        // IDC_TITLE has no number in resource.h: its line gives the topic of the dialog itself,
        // which is also the one that controls fall back to.
        scratch.WriteFile("default/Helpfile.map",
                          "IDD_SETUP IDC_TITLE IDH_SETUP_TITLE\n"
                          "IDD_SETUP IDC_PORT IDH_SETUP_PORT\n"
                          "IDD_SETUP IDC_SPEED IDH_SETUP_SPEED\n"
                          "IDD_SETUP IDC_LOOSE IDH_SETUP_LOOSE\n");
        scratch.WriteFile("default/ContextID.h",
                          "#define IDH_SETUP_TITLE 2005\n"
                          "#define IDH_SETUP_PORT 9999\n"
                          "#define IDH_SETUP_SPEED 2007\n"
                          "#define IDH_SETUP_LOOSE 2009\n");
    }

    // Goes from no help file to the English one and then to both. Check 13 needs the English file
    // still remembered when the German one appears; only after ForgetHelpFile does a new search
    // find the German one.
    void TestHelpFiles(vekUTestScratchFolder& scratch)
    {
        const std::string english = "English-UK/" + m_product + ".chm";
        const std::string german = "German/" + m_product + ".chm";
        // Neither file: the message names both paths.
        std::fflush(stderr);
        const std::string capturePath = (scratch / "stderr.txt").GetString();
        // Keeps the real error output on a spare descriptor while descriptor 2 is led into the
        // file. The flush before it keeps text that was already waiting out of the capture.
        const int saved = dup(2);
        const int file = open(capturePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
        const vekString none = vekHelp::GetHelpFile(true, vekString("German"));
        // Must come before descriptor 2 is put back; text still waiting at that moment would go to
        // the real error output and be missing from the file.
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::ifstream in(capturePath);
        std::stringstream said;
        said << in.rdbuf();
        Assert(10, none.IsEmpty(), "a help file was found where there is none");
        Assert(11, said.str().find(german) != std::string::npos && said.str().find(english) != std::string::npos
                       && said.str().find("Neither of these help files exist") != std::string::npos,
               ("the message does not name both help files: " + said.str()).c_str());

        scratch.MakeFolder("English-UK");
        scratch.WriteFile(english.c_str(), "help");
        const vekString found = vekHelp::GetHelpFile(true, vekString("German"));
        Assert(12, found.CompareWithCase((scratch / english.c_str()).GetString()),
               ("without a German help file the English one is not used: " + std::string(found.GetString())).c_str());
        scratch.MakeFolder("German");
        scratch.WriteFile(german.c_str(), "Hilfe");
        Assert(13, vekHelp::GetHelpFile(true, vekString("German")).CompareWithCase(found.GetString()),
               "the help file found first was not remembered");
        vekHelp::ForgetHelpFile();
        Assert(14, vekHelp::GetHelpFile(true, vekString("German")).CompareWithCase((scratch / german.c_str()).GetString()),
               "the language's own help file is not preferred");
        // Leaves the English file alone in the scratch folder and nothing remembered, so the later
        // tests search afresh.
        vekHelp::ForgetHelpFile();
        remove((scratch / german.c_str()).GetString());
    }

    // Tells two kinds of failure apart. A control that the header knows but that has no usable
    // topic gets the dialog's 2005; a control or dialog that the header does not know gets 0.
    void TestTopics(vekUTestScratchFolder& scratch)
    {
        struct Row
        {
            int parent;
            int child;
            int topic;
            const char* what;
        };
        // As a child, 0, 0xFFFF and the dialog's own number all stand for the dialog. Dialog 131
        // is in the header but has no map line, so it has no title topic to fall back on and gives
        // 0.
        const Row rows[] = {
            {IDD_SETUP, 0, 2005, "the dialog itself opens its title topic"},
            {IDD_SETUP, 0xFFFF, 2005, "the dialog (0xFFFF) opens its title topic"},
            {IDD_SETUP, 1001, 2005, "a control whose topic is 9999 opens the dialog's topic"},
            {IDD_SETUP, 1002, 2007, "a control opens its own topic"},
            {IDD_SETUP, 1003, 2005, "a control in the header but not in the map opens the dialog's topic"},
            {IDD_SETUP, 1004, 0, "a control on a line without #define is unknown"},
            {IDD_SETUP, 4444, 0, "a control not in the header opens topic 0"},
            {IDD_SETUP, IDD_SETUP, 2005, "F1 (the dialog's id twice) opens the dialog's title topic"},
            {999, 0, 0, "an unknown dialog opens topic 0"},
            {131, 0, 0, "a dialog without map lines opens topic 0"},
        };
        for (const Row& row : rows) {
            const int topic = vekHelp::FindTopic(row.parent, row.child);
            Assert(20, topic == row.topic, (std::string(row.what) + ": topic " + std::to_string(topic)).c_str());
        }
        // The map is moved aside and put back afterwards. Control 1002 gave 2007 a moment ago, so
        // a 0 now shows that lines read from the map earlier are not reused.
        rename((scratch / "default/Helpfile.map").GetString(), (scratch / "default/map.old").GetString());
        Assert(21, vekHelp::FindTopic(IDD_SETUP, 1002) == 0, "without the help map the topic is not 0");
        rename((scratch / "default/map.old").GetString(), (scratch / "default/Helpfile.map").GetString());
    }

    void TestShowHelp()
    {
        vekHelp help;
        help.ShowHelp(IDD_SETUP, 1002);
        Assert(30, vekHelp::GetLastOpenedTopic() == 2007, "ShowHelp did not open the control's topic");
        Assert(31, vekHelp::GetLastOpenedFile().ContainsSubString((m_product + ".chm").c_str()), "ShowHelp did not open the help file");

        vekDialogResource resource(vekString("Setup"), 200, 100);
        // Control 1002 has a topic of its own, 2007, so the checks can tell help for the control
        // from help for the dialog, 2005.
        resource.AddControl("EDIT", vekString(), 1002, platform::Rect{10, 10, 100, 30});
        // The layout has to be registered under the dialog's number before Create builds the
        // dialog from it.
        vekDialogResource::Register(IDD_SETUP, resource);
        SetupDialog dialog;
        dialog.Create();
        help.ShowHelpContext(1);
        platform::Input::PressKey(dialog, platform::KeyF1);
        Assert(32, vekHelp::GetLastOpenedTopic() == 2005, ("F1 in the dialog opened topic " + std::to_string(vekHelp::GetLastOpenedTopic())).c_str());
        dialog.ShowHelpFor(dialog.GetControl(1002));
        Assert(33, vekHelp::GetLastOpenedTopic() == 2007, "help for a control of the dialog did not open its topic");
    }

    void TestWindowDefinition()
    {
        vekHelp help;
        help.DefineHelpWindow();
        // A reference to the shared definition, not a copy, so checks 41 and 42 see what the later
        // DefineHelpWindow calls write.
        const vekHelp::WindowDefinition& definition = vekHelp::GetWindowDefinition();
        Assert(40, definition.typeName.CompareWithCase("VEKHTMLHELPWINDOW") && definition.historyCount == 40,
               "the help window's definition is not set");
        // A noted rectangle takes effect with the next DefineHelpWindow. This one is 800 wide and
        // 600 high, so it is kept as it is.
        vekHelp::NoteHelpWindowRect(platform::Rect{50, 60, 850, 660});
        help.DefineHelpWindow();
        Assert(41, definition.rect == (platform::Rect{50, 60, 850, 660}), "a resized help window does not keep its size");
        // 120 - 50 leaves a width of 70, under the minimum of 100. The whole rectangle then gives
        // way to the default, even though its height of 600 would do.
        vekHelp::NoteHelpWindowRect(platform::Rect{50, 60, 120, 660});
        help.DefineHelpWindow();
        Assert(42, definition.rect == (platform::Rect{100, 100, 1000, 900}), "a help window below 100 pixels did not get the default");
    }
};

VEK_REGISTER_UTEST(vekHelpTest);
