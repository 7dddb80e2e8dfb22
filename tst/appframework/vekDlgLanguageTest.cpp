// The language dialog: only real language folders are listed, the current language is
// selected, a chosen code keeps its dots, Close clears the help path, a refused help path is
// reported and replaced, and an accepted language retranslates the dialogs that are open and
// is stored under LANGUAGE of section DESKTOP.

#include "vekAppFrameworkFixture.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekDlgLanguage.h"
#include "vekHelp.h"
#include "vekNLSUtils.h"
#include "vekOemInfo.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUtils.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <string>
#include <vector>

namespace {

// Builds a scratch tree of language folders, makes it the global language root and runs four
// groups of checks on dialogs made over it. Modal dialogs are worked by a vekTestDriver callback,
// started before DoModal, that picks a list item or clicks a button while the dialog runs. The
// root folder, the loaded language, the help path and the language callback are global state, so
// each group sets the values it depends on, and what was changed is put back or cleared at the
// end.
constexpr int IDD_OPEN = 9301;
constexpr int IDC_CAPTION = 1001;

// Translations by the loaded language: "Name" is "Nom" in the language "fr.fr".
int32_t TranslateByLanguage(vekCallbackInfo& info)
{
    // CompareWithCase is true when the texts are equal, unlike strcmp. Any other text, or any
    // language but fr.fr, leaves the info's text as it came, so a caption "Name" stays "Name"
    // until the switch.
    if (info.GetId() == vekLANGUAGE_TRANSLATE && info.GetText().CompareWithCase("Name")
        && vekNLSUtils::GetLanguage().CompareWithCase("fr.fr"))
        info.SetText(vekString("Nom"));
    // The answer is the same with or without a translation; only the changed text shows that one
    // was made.
    return 1;
}

// Takes its layout from the resource stored under IDD_OPEN, which TestRetranslation registers
// before it makes the dialog.
class OpenDialog : public vekDlgBase
{
public:
    OpenDialog() : vekDlgBase(nullptr, IDD_OPEN, 0, 0) {}
};

// Copies the items in the order shown, so one comparison finds missing, extra and misplaced
// entries alike.
std::vector<std::string> ListItems(vekDlgLanguage& dialog)
{
    std::vector<std::string> items;
    for (int i = 0; i < dialog.GetList().GetCount(); ++i)
        items.push_back(dialog.GetList().GetText(i));
    return items;
}


} // namespace

class vekDlgLanguageTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgLanguageTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The file starts without a DESKTOP section, so the LANGUAGE entry read back by the last
        // check has to be written during the test.
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        // The folders default and .svn must be left out of the list, en, fr.fr and German must
        // appear, and empty lies outside languages to serve the fallback check.
        for (const char* folder : {"languages/default", "languages/.svn", "languages/en", "languages/fr.fr", "languages/German", "empty"})
            scratch.MakeFolder(folder);
        // A plain file beside the folders, to show that only folders are taken as languages.
        scratch.WriteFile("languages/notes.txt", "not a language");
        m_languages = scratch / "languages";
        const vekString previousRoot = vekNLSUtils::GetRootFolder();
        vekNLSUtils::SetRootFolder(m_languages.GetString());
        const vekString product = vekOemInfo::GetProductName();
        // The help file is named after the product and lies only in the German folder, so en and
        // fr.fr have none.
        m_helpFile = scratch / (std::string("languages/German/") + product.GetString() + ".chm").c_str();
        scratch.WriteFile((std::string("languages/German/") + product.GetString() + ".chm").c_str(), "help");

        TestListing(scratch);
        TestAcceptKeepsCode();
        TestCloseAndHelpPath();
        TestRetranslation();

        // Help path, language and root would outlive this test and reach later ones. The early
        // return above needs no such cleanup, because nothing global of these has been changed by
        // then.
        vekHelp::ForgetHelpFile();
        vekNLSUtils::SetLanguage("");
        vekNLSUtils::SetRootFolder(previousRoot.GetString());
        return HasPassed();
    }

private:
    vekString m_languages;
    vekString m_helpFile;

    void TestListing(const vekUTestScratchFolder& scratch)
    {
        vekDlgLanguage dialog(nullptr, m_languages, vekString("german"));
        Assert(10, dialog.Create(), "the language dialog was not built");
        const std::vector<std::string> items = ListItems(dialog);
        // Either order of fr.fr and German is accepted after en. Comparing whole vectors also
        // fails if default, .svn or notes.txt slips in.
        Assert(11, items == std::vector<std::string>({"en", "fr.fr", "German"}) || items == std::vector<std::string>({"en", "German", "fr.fr"}),
               ("the list does not hold exactly the language folders: " + Joined(items)).c_str());
        // An index below zero means no selection; the check tests for it before it asks for the
        // item's text.
        const int selected = dialog.GetList().GetCurSel();
        Assert(12, selected >= 0 && dialog.GetList().GetText(selected) == "German",
               "the current language (case ignored) is not the selected item");
        Assert(13, dialog.GetHelpField().GetText().CompareWithCase(m_helpFile.GetString()),
               ("the help field does not show the selected language's help file: " + Str(dialog.GetHelpField().GetText())).c_str());
        dialog.Destroy();
        // Drops the help path left by the first dialog, so that the next one starts without it.
        vekHelp::ForgetHelpFile();

        vekDlgLanguage none(nullptr, scratch / "empty", vekString("German"));
        none.Create();
        const std::vector<std::string> fallback = ListItems(none);
        // Only one non-empty item is required, not a certain name, because it is the loaded
        // language and not the "German" passed in.
        Assert(14, fallback.size() == 1 && !fallback[0].empty(),
               ("a languages folder without languages did not list the loaded language alone: " + Joined(fallback)).c_str());
        none.Destroy();
    }

    void TestAcceptKeepsCode()
    {
        vekDlgLanguage dialog(nullptr, m_languages, vekString("en"));
        vekTestDriver driver;
        // DoModal does not return until the dialog is answered, so the clicks must be set up
        // first. The callback refers to the local dialog, which lives until the end of the method.
        driver.Start([&dialog] {
            vekListBox& list = dialog.GetList();
            for (int i = 0; i < list.GetCount(); ++i) {
                // The item is found by its text, so the test does not depend on the sort order.
                if (list.GetText(i) == "fr.fr")
                    list.SetCurSel(i);
            }
            platform::Window* accept = dialog.GetControl(vekDlgBase::IDOK);
            if (accept != nullptr)
                platform::Input::Click(*accept, platform::MouseLeft, platform::Point{3, 3});
        });
        const int answer = dialog.DoModal();
        // A code cut at its dot would come back as "fr" and fail here.
        Assert(20, answer == vekDlgBase::IDOK && dialog.GetLanguage().CompareWithCase("fr.fr"),
               ("accepting \"fr.fr\" answered " + std::to_string(answer) + " and the language \"" + Str(dialog.GetLanguage()) + "\"").c_str());
    }

    void TestCloseAndHelpPath()
    {
        // Asking with an empty language gives the path in force, here the one just set.
        Assert(30, vekHelp::SetHelpPath(m_helpFile) && vekHelp::GetHelpPathForLanguage(vekString()).CompareWithCase(m_helpFile.GetString()),
               "an existing help file was not accepted as the help path");
        // The folder does exist, so existence alone is not enough to be accepted. The second half
        // shows that a refusal keeps the earlier path.
        Assert(31, !vekHelp::SetHelpPath(m_languages) && vekHelp::GetHelpPathForLanguage(vekString()).CompareWithCase(m_helpFile.GetString()),
               "a folder was accepted as the help path, or the refusal changed it");
        vekDlgLanguage dialog(nullptr, m_languages, vekString("en"));
        vekTestDriver driver;
        driver.Start([&dialog] {
            platform::Window* close = dialog.GetControl(vekDlgBase::IDCANCEL);
            if (close != nullptr)
                platform::Input::Click(*close, platform::MouseLeft, platform::Point{3, 3});
        });
        const int answer = dialog.DoModal();
        Assert(32, answer == vekDlgBase::IDCANCEL && dialog.GetLanguage().CompareWithCase("en"), "Close did not answer Cancel with the language unchanged");
        // The first Close may have cleared the path, so it is set again; otherwise an empty path
        // after the second Close would prove nothing.
        vekHelp::SetHelpPath(m_helpFile);
        vekDlgLanguage closing(nullptr, m_languages, vekString("en"));
        driver.Start([&closing] {
            platform::Window* close = closing.GetControl(vekDlgBase::IDCANCEL);
            if (close != nullptr)
                platform::Input::Click(*close, platform::MouseLeft, platform::Point{3, 3});
        });
        closing.DoModal();
        // Nothing was changed, yet the help path is cleared: en has no help file of its own.
        const vekString after = vekHelp::GetHelpPathForLanguage(vekString("en"));
        Assert(33, after.IsEmpty(), ("Close left the help path set: " + Str(after)).c_str());

        // A typed help path that is no file is refused and replaced by the current one.
        vekHelp::SetHelpPath(m_helpFile);
        // Create alone is enough here: the test works the fields directly and needs neither a
        // modal loop nor a driver.
        vekDlgLanguage typed(nullptr, m_languages, vekString("German"));
        typed.Create();
        typed.GetHelpField().SetText(m_languages, false);
        // The typed path is examined when the field loses the focus, so the field must have it
        // before the list takes it. The pump then lets the pending messages be handled before the
        // check.
        typed.GetHelpField().SetFocus();
        typed.GetList().SetFocus();
        platform::MessageLoop::PumpFor(20);
        Assert(34, typed.GetHelpField().GetText().CompareWithCase(m_helpFile.GetString())
                       && vekHelp::GetHelpPathForLanguage(vekString()).CompareWithCase(m_helpFile.GetString()),
               ("a refused help path was not replaced by the current one: " + Str(typed.GetHelpField().GetText())).c_str());
        typed.Destroy();
    }

    void TestRetranslation()
    {
        vekDialogResource open(vekString("Open"), 200, 100);
        open.AddControl("STATIC", vekString("Name"), IDC_CAPTION, platform::Rect{10, 10, 150, 30});
        vekDialogResource::Register(IDD_OPEN, open);
        // Kept so that the last line of this method can put the callback back.
        const vekLanguageCallback previous = GetLanguageCallback();
        SetLanguageCallback(&TranslateByLanguage);
        // The language must be other than fr.fr before the dialog is made, or its caption would
        // start as "Nom".
        vekNLSUtils::SetLanguage("en");
        // Stays open while the language dialog runs, because it is the window whose caption has to
        // change.
        OpenDialog other;
        other.Create();
        Assert(40, other.GetControl(IDC_CAPTION)->GetText() == "Name", "the open dialog does not start untranslated");

        vekDlgLanguage dialog(nullptr, m_languages, vekString("en"));
        vekTestDriver driver;
        driver.Start([&dialog] {
            vekListBox& list = dialog.GetList();
            for (int i = 0; i < list.GetCount(); ++i) {
                if (list.GetText(i) == "fr.fr")
                    list.SetCurSel(i);
            }
            platform::Input::Click(*dialog.GetControl(vekDlgBase::IDOK), platform::MouseLeft, platform::Point{3, 3});
        });
        // The dialog only yields the choice; ApplyLanguage loads it, retranslates and stores it.
        // The config ends with this block, and a separate object reads the value back.
        if (dialog.DoModal() == vekDlgBase::IDOK) {
            vekConfig config;
            vekDlgLanguage::ApplyLanguage(dialog.GetLanguage(), &config);
        }
        Assert(41, other.GetControl(IDC_CAPTION)->GetText() == "Nom",
               ("after switching to fr.fr the open dialog shows " + other.GetControl(IDC_CAPTION)->GetText()).c_str());
        vekConfig check;
        Assert(42, check.ReadSectionString("DESKTOP", "LANGUAGE", "").CompareWithCase("fr.fr"),
               "the chosen language was not stored under LANGUAGE of section DESKTOP");
        other.Destroy();
        SetLanguageCallback(previous);
    }
};

VEK_REGISTER_UTEST(vekDlgLanguageTest);
