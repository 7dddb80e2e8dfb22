// The About box: fixed build facts, program folder, graphics fields, the module list and the
// e-mail button by SHOW of section EMAIL; the saved XML file beside the chosen name with its
// suffix "xml" and the chosen name as "This File"; a file that cannot be written reported and
// AfterSave not called; cancelling writes nothing; the save dialog keeps its folder under
// "SaveAbout" and opens there again; the module table as an HTML fragment.

#include "vekAppFrameworkFixture.h"
#include "vekDLLModules.h"
#include "vekConfig.h"
#include "vekDataSaver.h"
#include "vekDlgFile.h"
#include "vekDlgAboutBase.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekOemInfo.h"
#include "vekPattern.h"
#include "vekUTest.h"

#include "plFont.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <string>

namespace {

// The dialog under test with its three hooks replaced: the file question is answered from answer,
// the custom step writes one known element and returns custom, and the after-save step counts its
// calls. A test steers a whole save by setting answer and custom before SaveAboutInformation, then
// reads afterSaves and afterSaveName.
class TestAbout : public vekDlgAboutBase
{
public:
    // There is no parent window. "30125" must come back unchanged in the version field and in the
    // Version element of the saved file.
    TestAbout() : vekDlgAboutBase(nullptr, vekString("30125")) {}
    vekString answer;
    bool custom = true;
    int afterSaves = 0;
    vekString afterSaveName;

    // The element is written whatever custom says, so the return value alone decides whether
    // AfterSave follows.
    bool AddCustomInfo(vekDataSaver& saver) override
    {
        saver.WriteString("Custom", vekString("added"));
        return custom;
    }
    bool AfterSave(const vekString& fileName) override
    {
        ++afterSaves;
        afterSaveName = fileName;
        return true;
    }

protected:
    // An empty answer stands for a cancelled dialog: chosen is then empty and the result is false.
    bool AskSaveFileName(const vekString& /*proposed*/, vekString& chosen) override
    {
        chosen = answer;
        return !answer.IsEmpty();
    }
};

// Counts matches that may overlap, because each search resumes one character after the last hit:
// "aa" in "aaa" gives 2. The tags counted here include their closing bracket, so "<DLL>" does not
// also count "<DLLInformation>".
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// Checks the dialog in five independent steps, each with its own configuration file or list
// object. They share only the scratch folder and the files written there, so a new step should use
// file names of its own.
class vekDlgAboutBaseTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgAboutBaseTest");
        // Each later step writes into the scratch folder, so the run stops here without one.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The pointer refers to a local of Run, so the Test methods may use it only while Run is
        // active.
        m_scratch = &scratch;
        TestFields();
        TestEmailButton();
        TestSave();
        TestSaveDialog();
        TestHtml();
        return HasPassed();
    }

private:
    vekUTestScratchFolder* m_scratch = nullptr;

    void TestFields()
    {
        // Declared before the dialog, so the configuration file outlives it. With only an empty
        // DEFAULT section, the dialog finds no settings of its own.
        vekTestConfigFile file(*m_scratch, "[DEFAULT]\n");
        TestAbout about;
        Assert(2, about.Create(), "the About box was not built");
        AssertText(3, about.GetValueField(vekDlgAboutBase::IDC_CODEBASE).GetText(), "20121113415", "the code base");
        const std::string compiler = Str(about.GetValueField(vekDlgAboutBase::IDC_COMPILER).GetText());
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // compiler name must lead the line, while the Qt version may stand anywhere in it.
        Assert(4, (compiler.rfind("g++ ", 0) == 0 || compiler.rfind("clang ", 0) == 0) && compiler.find(", Qt 6.") != std::string::npos,
               ("the compiler line should name this build's compiler and Qt version: "
                + Str(about.GetValueField(vekDlgAboutBase::IDC_COMPILER).GetText())).c_str());
        AssertText(5, about.GetValueField(vekDlgAboutBase::IDC_VERSION).GetText(), "30125", "the version text as given");
        // The day's first place takes a blank or 1 to 3, so the fifth of a month reads " 5" and
        // "05" is refused. Both ends are anchored, so extra text fails too.
        vekPattern date("^[A-Z][a-z][a-z] [ 1-3][0-9] [0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]$");
        Assert(6, date.Match(about.GetValueField(vekDlgAboutBase::IDC_BUILD_DATE).GetText()),
               ("the build date should read \"Mmm dd yyyy hh:mm:ss\": " + Str(about.GetValueField(vekDlgAboutBase::IDC_BUILD_DATE).GetText())).c_str());
        const vekString exe = about.GetValueField(vekDlgAboutBase::IDC_EXE).GetText();
        // The length test comes first: it keeps GetAt off an empty string and also refuses a bare
        // "/".
        Assert(7, exe.Length() > 1 && exe.GetAt(exe.Length() - 1) == '/', ("the program folder should end with /: " + Str(exe)).c_str());
        for (int id : {vekDlgAboutBase::IDC_GRAPHICS_VENDOR, vekDlgAboutBase::IDC_GRAPHICS_MODEL})
            Assert(8, !about.GetValueField(id).GetText().IsEmpty(), "a graphics field should name the card or say it cannot");
        // The list of files is taken when the dialog object is made.
        const vekDLLModules& modules = about.GetModuleList().GetModules();
        // The count must also be above zero, or an empty list beside an empty module table would
        // pass.
        Assert(9, about.GetModuleList().GetItemCount() == modules.GetCount() && modules.GetCount() > 0,
               ("the module list should show one row per loaded file: " + std::to_string(about.GetModuleList().GetItemCount())
                + " rows, " + std::to_string(modules.GetCount()) + " files").c_str());
        Assert(10, about.GetModuleList().GetColumnCount() == 7, "the module list should have seven columns");
        AssertText(12, about.GetTitleText(), ("About " + Str(vekOemInfo::GetProductName())).c_str(), "the title");
        // The copyright notice fits its label, line by line, and the picture's place shows no
        // stray text without a picture.
        if (platform::Window* notice = about.GetControl(vekDlgAboutBase::IDC_NOTICE)) {
            const std::string text = notice->GetText();
            size_t start = 0;
            // The loop runs while start is at most the size, so the last line needs no newline.
            // For "ab\ncd" (size 5) the lines are 0 to 2 and 3 to 5, then start becomes 6 and the
            // loop ends. An empty notice is measured once as an empty line.
            while (start <= text.size()) {
                // Without a further newline find gives npos, which min turns into the text's size.
                const size_t end = std::min(text.find('\n', start), text.size());
                const std::string line = text.substr(start, end - start);
                const int width = notice->GetFont().MeasureText(line).width;
                // The width is measured in the label's own font, so a change of font, wording or
                // label size can each make this fail.
                Assert(45, width <= notice->GetRect().Width(),
                       ("the notice line \"" + line + "\" is " + std::to_string(width) + " pixels wide, its label "
                        + std::to_string(notice->GetRect().Width())).c_str());
                start = end + 1;
            }
        }
        // Only a leading 'x' is refused; an empty text gives npos and passes.
        if (platform::Window* picture = about.GetControl(vekDlgAboutBase::IDC_PICTURE))
            Assert(46, picture->GetText().rfind('x', 0) != 0, ("the picture's place shows text: " + picture->GetText()).c_str());
        about.Destroy();
    }

    // Builds the dialog once per value of SHOW. The configuration file is written before the
    // dialog is created, and both are new in each pass, so no case inherits the setting of the one
    // before.
    void TestEmailButton()
    {
        struct Case
        {
            // Null means that the EMAIL section is left out altogether, which differs from an
            // unknown word such as "maybe".
            const char* show;
            bool shown;
        };
        // Only a recognised "no" hides the button. An absent setting and a word that is neither
        // yes nor no both leave it shown.
        const Case cases[] = {{nullptr, true}, {"0", false}, {"NO", false}, {"off", false}, {"yes", true}, {"maybe", true}};
        for (const Case& c : cases) {
            std::string text = "[DEFAULT]\n";
            // For "0" the file reads "[DEFAULT]\n[EMAIL]\nSHOW=0\n".
            if (c.show != nullptr)
                text += std::string("[EMAIL]\nSHOW=") + c.show + "\n";
            vekTestConfigFile file(*m_scratch, text.c_str());
            TestAbout about;
            about.Create();
            Assert(11, about.GetEmailButton().IsVisible() == c.shown,
                   (std::string("SHOW=") + (c.show != nullptr ? c.show : "(none)") + " should " + (c.shown ? "show" : "hide")
                    + " the e-mail button").c_str());
            about.Destroy();
        }
    }

    // One dialog goes through four saves: a good one, one whose custom step answers false, one
    // that cannot be written and one cancelled. Since only the first may reach AfterSave, the
    // counter has to stay at 1 from then on, and the order of the blocks matters.
    void TestSave()
    {
        vekTestConfigFile file(*m_scratch, "[DEFAULT]\n");
        TestAbout about;
        about.Create();
        // The suffix is deliberately not "xml": the data must go to about.xml, while the text
        // inside still names about.html.
        const vekString chosen = *m_scratch / "about.html";
        about.answer = chosen;
        Assert(20, about.SaveAboutInformation(), "saving to a writable folder should succeed");
        const std::string xml = Str(m_scratch->ReadFile("about.xml"));
        Assert(21, !m_scratch->ReadFile("about.xml").IsEmpty(), "the XML file should be written beside the chosen name");
        Assert(22, xml.find("<?xml") == 0 && xml.find("encoding=\"UTF-8\"") != std::string::npos, "the XML declaration");
        Assert(23, xml.find("<vekXMLTree>") != std::string::npos && xml.find("</vekXMLTree>") != std::string::npos, "the root");
        Assert(24, xml.find("<Product>" + Str(vekOemInfo::GetProductName()) + "</Product>") != std::string::npos, "the product");
        Assert(25, xml.find("<Version>30125</Version>") != std::string::npos, "the version");
        Assert(26, Count(xml, "<Info>") == 6, "AboutInfo should hold six Info elements");
        Assert(27, xml.find("<Value>" + Str(chosen) + "</Value>") != std::string::npos, "This File should name the chosen .html file");
        const std::size_t custom = xml.find("<Custom>added</Custom>");
        // If the closing AboutInfo tag were absent, find would give npos, no position would be
        // greater, and the check would fail.
        Assert(28, custom != std::string::npos && custom > xml.find("</AboutInfo>") && custom < xml.find("<DLLInformation>"),
               "the custom information comes after AboutInfo and before the module table");
        Assert(29, Count(xml, "<DLL>") == about.GetModuleList().GetModules().GetCount(), "one DLL element per loaded file");
        Assert(30, about.afterSaves == 1 && about.afterSaveName.CompareWithCase((*m_scratch / "about.xml").GetString()),
               "AfterSave should be called once with the XML file's name");

        // A new name keeps this save away from about.xml, whose contents were checked above.
        about.custom = false;
        about.answer = *m_scratch / "second.html";
        about.SaveAboutInformation();
        Assert(31, about.afterSaves == 1, "AfterSave should not be called when AddCustomInfo answers false");

        // Errors are cleared first so that the last error text read below can only come from this
        // save.
        vekErrorMGR::ClearErrors();
        // Back to true, so that a silent AfterSave is due to the failed write and not to the
        // custom step's answer.
        about.custom = true;
        // The folder does not exist. The report must name about.xml, the file that was to be
        // written, and not the chosen about.html.
        about.answer = *m_scratch / "missing folder/about.html";
        Assert(32, !about.SaveAboutInformation(), "a file that cannot be written should make the save fail");
        const vekString reported = vekErrorMGR::GetLastErrorText();
        Assert(33, reported.ContainsSubString("could not be saved") && reported.ContainsSubString("missing folder/about.xml"),
               ("the failure should be reported with the file's name: " + Str(reported)).c_str());
        Assert(34, about.afterSaves == 1, "AfterSave should not be called for a file that was not written");

        // An empty answer makes AskSaveFileName return false, which the save must pass on as its
        // own result.
        about.answer = vekString();
        Assert(35, !about.SaveAboutInformation() && m_scratch->ReadFile("about_cancel.xml").IsEmpty(),
               "cancelling the file dialog writes nothing");
        about.Destroy();
    }

    // The real save dialog, answered by a driver as a user would.
    void TestSaveDialog()
    {
        vekTestConfigFile file(*m_scratch, "[DEFAULT]\n");
        m_scratch->MakeFolder("about");
        // The process's remembered folder is cleared so that it cannot influence where the dialog
        // starts.
        vekDlgFile::SetLastFolder(vekString());
        // The plain base class is used here, because TestAbout would replace the very file
        // question under test.
        vekDlgAboutBase about(nullptr, vekString("30125"));
        about.Create();
        vekFileDialogSeen seen;
        vekFileDialogDriver driver;
        // The driver is set up before the save, since the dialog opens and is answered inside
        // SaveAboutInformation.
        ChooseInNextDialog(driver, Str(*m_scratch / "about/chosen.html"), seen);
        Assert(40, about.SaveAboutInformation() && !m_scratch->ReadFile("about/chosen.xml").IsEmpty(),
               "the About information should be saved beside the name chosen in the dialog");
        AssertText(41, vekString(seen.title.c_str()), "Save About Information", "the save dialog's title");
        vekConfig config;
        // The key is the dialog's name "SaveAbout" followed by "PATH", and the stored folder ends
        // with a slash.
        AssertText(42, config.ReadSectionString(vekDlgFile::SECTION, "SaveAboutPATH", ""), (Str(*m_scratch / "about") + "/").c_str(),
                   "the folder saved to should be kept under SaveAbout");

        // Cleared again after the save, so the folder seen next can only have come from the
        // configuration.
        vekDlgFile::SetLastFolder(vekString());
        CancelNextDialog(driver, seen);
        Assert(43, !about.SaveAboutInformation(), "a cancelled save dialog should save nothing");
        Assert(44, IsFolder(seen.folder, Str(*m_scratch / "about")),
               ("the next save dialog should open in the folder last saved to, not " + seen.folder).c_str());
        about.Destroy();
        // Leaves no remembered folder behind for tests that run later in the same process.
        vekDlgFile::SetLastFolder(vekString());
    }

    void TestHtml()
    {
        vekDLLInfoCtrl list;
        const vekString path = *m_scratch / "modules.html";
        {
            // The inner block ends the writer's life before the file is read back below.
            vekFile file(path.GetString(), 'w');
            list.WriteHtml(file);
        }
        const std::string html = Str(m_scratch->ReadFile("modules.html"));
        Assert(40, html.find("<table cellspacing=\"0\"><tbody><tr><th><div class=\"command_heading\">DLL Information</div></th></tr>\n") == 0,
               "the fragment should start with the table and its heading");
        // The opening of a row's first cell is counted, so a row with several cells still counts
        // once.
        Assert(41, Count(html, "<tr><td><div class=\"content_small\">") == list.GetModules().GetCount(),
               "one row per loaded file");
        const std::string end = "</div></tbody></table><br />";
        // The size test comes first because the subtraction is unsigned and would wrap for a
        // shorter text.
        Assert(42, html.size() > end.size() && html.compare(html.size() - end.size(), end.size(), end) == 0,
               "the fragment should end the table");
        Assert(43, html.find(":</div></td></tr>\n") != std::string::npos, "a colon follows the last field of a row");
    }
};

VEK_REGISTER_UTEST(vekDlgAboutBaseTest);
