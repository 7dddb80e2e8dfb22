// The dialog base: dialogs built from their templates into real controls, OK and Cancel
// answers, control texts with tooltips and status texts, translation again after a language
// change (edit fields keep what was typed), the open-dialog registry and the translator beyond
// 256 entries, positions in section DIALOGS (restored on the work area, two-number entries,
// a read-only configuration), the image-button tooltips, title and picture placement, the
// control layout and the resizer, and the placement hook that never outlives its window.

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekDlgResizer.h"
#include "vekDlgTranslator.h"
#include "vekEdit.h"
#include "vekIntArray.h"
#include "vekMessageBox.h"
#include "vekResString.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekUtils.h"
#include "vekValueFields.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plImage.h"
#include "plInput.h"
#include "plMessageLoop.h"
#include "plWindow.h"
#include "plWindowHook.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using platform::Rect;

namespace {

// The many labels take the ids 2000 to 2299, clear of the others. Tests also use the negative of
// an id, as the key of a second status text or to reverse an enabling request, so ids must be
// positive.
enum
{
    IDD_TEST = 9101,
    IDD_MANY = 9102,
    IDD_SIZED = 9103,
    IDC_LABEL = 1001,
    IDC_NAME = 1002,
    IDC_APPLY = 1003,
    IDC_CLOSE = 1004,
    IDC_TOGGLE = 1005,
    IDC_PICTURE = 1006,
    IDC_TITLE = 1007,
    IDC_FIRST_MANY = 2000,
    MANY_LABELS = 300,
};

// Translations of the test "catalogue".
std::map<std::string, std::string> g_translations;

// The lookup takes the whole text, including a tab and the tooltip after it. A text without an
// entry is left as it is and the answer is still 1, so emptying the map is enough to bring back
// the untranslated texts.
int32_t TranslateForTest(vekCallbackInfo& info)
{
    if (info.GetId() != vekLANGUAGE_TRANSLATE)
        return 0;
    auto found = g_translations.find(info.GetText().GetString());
    if (found != g_translations.end())
        info.SetText(vekString(found->second.c_str()));
    return 1;
}

// Holds the last text the dialogs sent to the status bar. It keeps its value between tests, so a
// test clears it before it provokes a new text.
std::string g_statusBar;
void RecordStatus(const vekString& text)
{
    g_statusBar = text.GetString();
}

// Must run before a dialog is created, because dialogs find their template by id. The rectangles
// are in client coordinates, and the tests derive their expected positions from them, so a change
// here changes numbers in the layout, resizer and help tests too.
void RegisterTemplates()
{
    vekDialogResource test(vekString("Test dialog"), 300, 200);
    // The Apply button's text carries a caption and a tooltip, divided by the tab. The toggle
    // button, picture and title have no text, so the tests can see what the dialog itself gives
    // them.
    test.AddControl("STATIC", vekString("Name"), IDC_LABEL, Rect{10, 60, 100, 80})
        .AddControl("EDIT", vekString(), IDC_NAME, Rect{110, 60, 250, 80})
        .AddControl("BUTTON", vekString("Apply\tApply the changes and close"), IDC_APPLY, Rect{10, 100, 80, 125})
        .AddControl("BUTTON", vekString("Close"), IDC_CLOSE, Rect{90, 100, 160, 125})
        .AddControl("BUTTON", vekString(), IDC_TOGGLE, Rect{170, 100, 200, 125})
        .AddControl("STATIC", vekString(), IDC_PICTURE, Rect{0, 0, 40, 40})
        .AddControl("STATIC", vekString(), IDC_TITLE, Rect{50, 5, 290, 30})
        .AddControl("BUTTON", vekString("OK"), vekDlgBase::IDOK, Rect{180, 160, 230, 185})
        .AddControl("BUTTON", vekString("Cancel"), vekDlgBase::IDCANCEL, Rect{240, 160, 290, 185});
    vekDialogResource::Register(IDD_TEST, test);

    vekDialogResource many(vekString("Many"), 400, 300);
    // 300 labels go past what one byte can index: label 299 would fall on place 43 if its index
    // were cut to 8 bits. They may lie on top of each other since they are looked up by id and not
    // clicked.
    for (int i = 0; i < MANY_LABELS; ++i) {
        vekString text("Label ");
        text.AppendInt(i);
        many.AddControl("STATIC", text, IDC_FIRST_MANY + i, Rect{0, 0, 10, 10});
    }
    vekDialogResource::Register(IDD_MANY, many);

    vekDialogResource sized(vekString("Sized"), 300, 200);
    // The edit field ends at 290 and the button starts at 150 in a client area of 300 x 200.
    // Growth is added to these two numbers in TestResizer.
    sized.AddControl("EDIT", vekString(), IDC_NAME, Rect{10, 10, 290, 40})
        .AddControl("BUTTON", vekString("Close"), IDC_CLOSE, Rect{10, 150, 80, 175});
    vekDialogResource::Register(IDD_SIZED, sized);
}

class TestDialog : public vekDlgBase
{
public:
    // A cancelImage of 0 leaves the template's plain Cancel button in place; another id makes the
    // dialog bind its own image button there.
    explicit TestDialog(int cancelImage = 0, int templateId = IDD_TEST) : vekDlgBase(nullptr, templateId, 0, cancelImage) {}
    vekEdit m_name;
    vekButton m_toggle;
    int m_refreshes = 0;
    // Counts the calls, so a test can tell that a language change reached a dialog even when no
    // window was created for it.
    void RefreshLanguage() override
    {
        ++m_refreshes;
        vekDlgBase::RefreshLanguage();
    }

protected:
    // Binding puts the member object in the place of the template's control, so
    // GetControl(IDC_NAME) then answers the address of m_name. Controls not bound here stay plain
    // platform windows.
    void DoDataExchange() override
    {
        vekDlgBase::DoDataExchange();
        BindControl(IDC_NAME, m_name);
        BindControl(IDC_TOGGLE, m_toggle);
    }
};

class SizedDialog : public vekDlgResizer
{
public:
    SizedDialog() : vekDlgResizer(nullptr, IDD_SIZED, 0, 0) {}
    vekEdit m_name;
    vekButton m_close;
    std::vector<bool> m_shows;
    // Keeps the order of the notifications as well as their number, so a doubled or missing one
    // shows up when the list is compared.
    void OnShowChanged(bool shown) override { m_shows.push_back(shown); }

protected:
    void DoDataExchange() override
    {
        vekDlgResizer::DoDataExchange();
        BindControl(IDC_NAME, m_name);
        BindControl(IDC_CLOSE, m_close);
    }
    // Runs at each showing and adds two layout entries. The list therefore has to start empty each
    // time, or a dialog shown twice would hold four and move its controls twice.
    bool OnInitDialog() override
    {
        vekDlgResizer::OnInitDialog();
        AddToLayout(&m_name, LAYOUT_STRETCH_RIGHT);
        AddToLayout(&m_close, LAYOUT_MOVE_DOWN);
        return true;
    }
};

// Runs an action from inside a modal loop.
class DlgBaseDriver : public platform::Window
{
public:
    std::function<void()> action;
    // Call this before DoModal, which does not return until the dialog is answered: the timer
    // message is then delivered by the modal loop, and the action runs inside it. The objects the
    // action refers to must live until the timer has fired.
    void Start(std::function<void()> what, int milliseconds = 20)
    {
        action = std::move(what);
        // The window is created once and kept, so the same driver can be started again for a later
        // dialog.
        if (!IsCreated())
            Create("Driver", "", 0, Rect{0, 0, 1, 1});
        SetTimer(1, milliseconds);
    }

protected:
    void OnTimer(int id) override
    {
        // Stopped before the action runs, so a slow action that pumps messages is not started a
        // second time by its own timer.
        KillTimer(id);
        if (action)
            action();
    }
};

// Accepts null because the failure messages are built even when the check passes. A missing
// control gives a text that matches no expected caption.
std::string DlgBaseText(const platform::Window* window)
{
    return window != nullptr ? window->GetText() : std::string("(no window)");
}

std::string RectText(const Rect& rect)
{
    char text[80];
    // Four 32-bit numbers take at most 11 characters each, which with five signs and the
    // terminator makes 50, so the buffer of 80 is large enough.
    std::snprintf(text, sizeof(text), "(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

// Makes a new vekConfig for each call, so the answer comes from the file that is the default at
// that moment. A missing key reads as an empty text, which differs from a stored place.
std::string StoredPosition(const char* key)
{
    vekConfig config;
    config.SetSection("DIALOGS");
    vekString value;
    config.ReadStringInto(key, value, "");
    return value.GetString();
}

// The key is the class name of the dialog, such as TestDialog, or CWnd for the plain window placed
// by the hook. The value is a list of numbers divided by blanks.
void StorePosition(const char* key, const char* value)
{
    vekConfig config;
    config.SetSection("DIALOGS");
    config.WriteString(key, value);
}

// What the message boxes wrote to standard error meanwhile (offscreen boxes print there).
class StderrCapture
{
public:
    // From here until Finish, standard error goes to the file, which is emptied first so that an
    // earlier capture at the same path cannot be mistaken for this one.
    explicit StderrCapture(const std::string& path) : m_path(path)
    {
        // Text still buffered belongs to the old target and has to leave before descriptor 2 is
        // switched.
        std::fflush(stderr);
        // Keeps a second descriptor for the real standard error; without it there would be no way
        // back after the dup2 below.
        m_saved = dup(2);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        // Descriptor 2 now refers to the open file itself, so this first descriptor is no longer
        // needed.
        close(file);
    }
    // Call it once for each capture: it closes the saved descriptor, so a second call would have
    // nothing to restore. The flush has to come before the switch back, or the last buffered text
    // would go to the real standard error instead of the file.
    std::string Finish()
    {
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string m_path;
    // A duplicate of the original standard error, owned from the constructor until Finish closes
    // it.
    int m_saved;
};

} // namespace

class vekDlgBaseTest : public vekUTest
{
public:
    // The order matters. The scratch configuration must be the default before the first dialog
    // opens, since closing with OK stores a position. The tests also share the configuration, the
    // translations and the picture folder: TestEnablingAndRuntimeTexts uses picture 7001, which
    // TestTitleAndPicture saves. The global settings replaced here are put back at the end.
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgBaseTest");
        // Leaving here needs no clean-up, because the configuration file, sink and language
        // callback are replaced further down.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        m_scratch = &scratch;
        const vekString previousFile = vekConfig::GetDefaultFile();
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n");
        vekConfig::SetDefaultFile((scratch / "orvane.cfg").GetString());
        RegisterTemplates();
        SetDialogStatusTextSink(&RecordStatus);
        const vekLanguageCallback previousLanguage = GetLanguageCallback();
        SetLanguageCallback(&TranslateForTest);

        TestBuiltFromTemplate();
        TestModalAnswers();
        TestTextsAndTooltips();
        TestLanguageChange();
        TestRegistryAndTranslatorGrow();
        TestStatusTexts();
        TestPositions();
        TestReadOnlyConfiguration();
        TestImageButtonTooltips();
        TestTitleAndPicture();
        TestLayout();
        TestResizer();
        TestPlacementHook();
        TestEnablingAndRuntimeTexts();

        // The language callback and default file go back to their saved values and the sink to
        // none, so tests that run later do not call into this file's functions or write to the
        // scratch folder.
        SetLanguageCallback(previousLanguage);
        SetDialogStatusTextSink(nullptr);
        vekConfig::SetDefaultFile(previousFile.GetString());
        return HasPassed();
    }

private:
    // Borrowed from a local variable of Run, so it can be used only in the tests Run calls.
    vekUTestScratchFolder* m_scratch = nullptr;

    void TestBuiltFromTemplate()
    {
        TestDialog dialog;
        Assert(10, dialog.Create(), "the dialog was not built from its template");
        platform::Window* label = dialog.GetControl(IDC_LABEL);
        Assert(11, label != nullptr && label->GetClassName() == "STATIC" && DlgBaseText(label) == "Name",
               ("the template's label is not a STATIC control with its text: " + DlgBaseText(label)).c_str());
        Assert(12, dialog.GetControl(IDC_NAME) == &dialog.m_name && dialog.m_name.IsCreated(),
               "the bound edit field is not the dialog's own control");
        // Child rectangles are relative to the dialog's client area, so they compare directly with
        // the template's numbers.
        Assert(13, dialog.GetControl(IDC_NAME)->GetRect() == Rect{110, 60, 250, 80},
               ("the edit field is not where the template puts it: " + RectText(dialog.GetControl(IDC_NAME)->GetRect())).c_str());
        // The template's 300 x 200 is the size of the client area, not of the window with its
        // frame.
        Assert(14, dialog.GetText() == "Test dialog" && dialog.GetClientRect().Width() == 300 && dialog.GetClientRect().Height() == 200,
               "the dialog's caption or client size is not the template's");
        Assert(15, dialog.GetHelpID() == IDD_TEST, "the dialog's help id is not its template id");
        // No template is registered under 424242. The answer must be -1, which a caller can tell
        // from both OK and Cancel, and it must come without a modal loop, as nothing here would
        // end one.
        TestDialog missing(0, 424242);
        Assert(16, missing.DoModal() == -1 && !missing.IsCreated(), "a dialog without a template did not answer -1");
    }

    void TestModalAnswers()
    {
        struct Row
        {
            int id;
            int answer;
        };
        const Row rows[] = {{vekDlgBase::IDOK, vekDlgBase::IDOK}, {vekDlgBase::IDCANCEL, vekDlgBase::IDCANCEL}};
        for (const Row& row : rows) {
            TestDialog dialog;
            DlgBaseDriver driver;
            // The button is looked up when the timer fires, not now: the controls do not exist
            // until DoModal has created the dialog.
            driver.Start([&dialog, &row] {
                platform::Window* button = dialog.GetControl(row.id);
                if (button != nullptr)
                    platform::Input::Click(*button, platform::MouseLeft, platform::Point{5, 5});
            });
            const int answer = dialog.DoModal();
            std::string message = "clicking button " + std::to_string(row.id) + " answered " + std::to_string(answer);
            // The window must be gone when DoModal returns, although the dialog object itself is
            // still alive.
            Assert(20, answer == row.answer && !dialog.IsCreated(), message.c_str());
        }
        TestDialog escaped;
        DlgBaseDriver driver;
        // Sends the key to the dialog and not to a button, so this covers the keyboard path to
        // IDCANCEL.
        driver.Start([&escaped] { platform::Input::PressKey(escaped, platform::KeyEscape); });
        Assert(21, escaped.DoModal() == vekDlgBase::IDCANCEL, "Escape did not cancel the dialog");
    }

    void TestTextsAndTooltips()
    {
        TestDialog dialog;
        dialog.Create();
        platform::Window* apply = dialog.GetControl(IDC_APPLY);
        platform::Window* close = dialog.GetControl(IDC_CLOSE);
        // The template text "Apply\tApply the changes and close" is cut at its tab: the first part
        // becomes the caption, the second both tooltip and status text.
        Assert(30, DlgBaseText(apply) == "Apply", ("a caption with a tab shows " + DlgBaseText(apply)).c_str());
        Assert(31, apply != nullptr && apply->GetToolTipText() == "Apply the changes and close",
               "the text after the tab is not the tooltip");
        Assert(32, dialog.GetStatusText(IDC_APPLY).CompareWithCase("Apply the changes and close"),
               "the tooltip is not the status text");
        // Without a tab the same text serves as caption, tooltip and status text.
        Assert(33, close != nullptr && close->GetToolTipText() == "Close" && dialog.GetStatusText(IDC_CLOSE).CompareWithCase("Close"),
               "a text without a tab is not its own tooltip and status text");
        vekResString fromTable(0);
        RegisterStringResource(61001, vekString("Save\tSave the file"));
        vekResString saved(61001);
        // The object itself keeps the full text with its tab; only GetText and GetTip answer the
        // parts.
        Assert(34, saved.GetText().CompareWithCase("Save") && saved.GetTip().CompareWithCase("Save the file")
                       && saved.CompareWithCase("Save\tSave the file"),
               "a string-table text was not split at its tab");
        vekResString plain(vekString("Close"));
        Assert(35, plain.GetTip().CompareWithCase("Close") && fromTable.IsEmpty(),
               "a text without a tab is not its own tip, or a missing string is not empty");
        // Constructing a vekResString from a window also changes that window: it is left with
        // "Go", the part before the tab, while the tip stays in the object.
        platform::Window window;
        window.Create("STATIC", "Go\tStart the run", platform::StylePopup, Rect{0, 0, 10, 10});
        vekResString fromWindow(window);
        Assert(36, window.GetText() == "Go" && fromWindow.GetTip().CompareWithCase("Start the run"),
               "a window's text with a tab was not cut to its caption");
    }

    void TestLanguageChange()
    {
        TestDialog dialog;
        dialog.Create();
        // The typed text equals a key of the translation map. If edit fields were translated, it
        // would turn into "Nom" and be noticed.
        dialog.m_name.SetText(vekString("Name"), false);
        g_translations["Name"] = "Nom";
        // The key is the complete template text, as the dialog looks up the original and not the
        // caption on show. The result is split at its tab again, into the new caption and tooltip.
        g_translations["Apply\tApply the changes and close"] = "Appliquer\tAppliquer et fermer";
        RefreshLanguageOfAllDialogs();
        Assert(40, DlgBaseText(dialog.GetControl(IDC_LABEL)) == "Nom",
               ("the label was not translated again: " + DlgBaseText(dialog.GetControl(IDC_LABEL))).c_str());
        Assert(41, dialog.m_name.GetText().CompareWithCase("Name"), "the edit field's typed text was translated");
        Assert(42, DlgBaseText(dialog.GetControl(IDC_APPLY)) == "Appliquer" && dialog.GetControl(IDC_APPLY)->GetToolTipText() == "Appliquer et fermer",
               "a caption with a tooltip was not translated again");
        // Going back works only if the dialog kept the original text. Looking up the shown "Nom"
        // would find nothing in the empty map and leave the label as it is.
        g_translations.clear();
        RefreshLanguageOfAllDialogs();
        Assert(43, DlgBaseText(dialog.GetControl(IDC_LABEL)) == "Name", "the label did not go back to the untranslated text");
    }

    void TestRegistryAndTranslatorGrow()
    {
        // Taken as a base because dialogs created elsewhere may be registered already.
        const size_t before = GetOpenDialogs().size();
        std::vector<std::unique_ptr<TestDialog>> dialogs;
        // The dialogs are constructed but not created: the constructor alone enters them in the
        // registry. A count held in 8 bits would show 44 instead of 300.
        for (int i = 0; i < 300; ++i)
            dialogs.push_back(std::make_unique<TestDialog>());
        Assert(50, GetOpenDialogs().size() == before + 300, "the open-dialog registry did not hold 300 more dialogs");
        RefreshLanguageOfAllDialogs();
        int reached = 0;
        // Counts dialogs refreshed exactly once, so a dialog called twice fails the check as well
        // as one left out.
        for (const auto& dialog : dialogs)
            reached += dialog->m_refreshes == 1 ? 1 : 0;
        Assert(51, reached == 300, ("a language change reached " + std::to_string(reached) + " of 300 dialogs").c_str());
        // Removes one from the middle, so the registry has to close a gap and not just drop its
        // last entry.
        dialogs.erase(dialogs.begin() + 10);
        Assert(52, GetOpenDialogs().size() == before + 299, "a destroyed dialog stayed in the registry");
        dialogs.clear();

        TestDialog many(0, IDD_MANY);
        many.Create();
        Assert(53, many.GetTranslator().GetCount() == MANY_LABELS, "the translator did not keep every control text");
        // The first and the last label are the two ends of the list, at index 0 and 299.
        g_translations["Label 299"] = "Etiquette 299";
        g_translations["Label 0"] = "Etiquette 0";
        many.RefreshLanguage();
        Assert(54, DlgBaseText(many.GetControl(IDC_FIRST_MANY + 299)) == "Etiquette 299" && DlgBaseText(many.GetControl(IDC_FIRST_MANY)) == "Etiquette 0",
               "the 300th control of a dialog was not translated again");
        g_translations.clear();
        vekDlgTranslator translator;
        platform::Window gone;
        gone.Create("STATIC", "Gone", platform::StylePopup, Rect{0, 0, 5, 5});
        translator.Add(gone);
        Assert(55, translator.IndexOf(gone) == 0, "an added window has no place");
        // The window object lives on after Destroy, so it can still be passed to IndexOf. By the
        // time Translate has run, the translator must have forgotten it.
        gone.Destroy();
        translator.Translate();
        Assert(56, translator.IndexOf(gone) == -1, "a destroyed window still has a place");
    }

    void TestStatusTexts()
    {
        TestDialog dialog;
        dialog.Create();
        // A toggle button has two status texts: the one under its id applies while it is
        // unchecked, the one under minus its id while it is checked. SetChecked below switches
        // between them.
        dialog.SetStatusText(IDC_TOGGLE, vekString("Show the list"));
        dialog.SetStatusText(-IDC_TOGGLE, vekString("Hide the list"));
        Assert(60, dialog.GetStatusTextFor(&dialog.m_toggle).CompareWithCase("Show the list"),
               "an unchecked toggle button does not show its own status text");
        dialog.m_toggle.SetChecked(true);
        Assert(61, dialog.GetStatusTextFor(&dialog.m_toggle).CompareWithCase("Hide the list"),
               "a checked toggle button does not show the text of minus its id");
        // The answer is one blank and not an empty text. Sent to the status bar, it wipes out the
        // text of the control the mouse was over before.
        Assert(62, dialog.GetStatusTextFor(dialog.GetControl(IDC_PICTURE)).CompareWithCase(" "),
               "a control without a status text does not show a blank");
        g_statusBar.clear();
        // The simulated mouse takes the full path: the dialog finds the status text of the control
        // under it and passes it to the sink, which fills g_statusBar.
        platform::Input::MouseMove(*dialog.GetControl(IDC_APPLY), platform::Point{3, 3});
        Assert(63, g_statusBar == "Apply the changes and close", ("the status bar shows \"" + g_statusBar + "\"").c_str());
        platform::Input::MouseMove(*dialog.GetControl(IDC_PICTURE), platform::Point{3, 3});
        Assert(64, g_statusBar == " ", ("over a control without a text the status bar shows \"" + g_statusBar + "\"").c_str());
    }

    void TestPositions()
    {
        const Rect area = platform::Desktop::GetWorkArea();
        {
            TestDialog first;
            DlgBaseDriver driver;
            // The dialog is moved first and the OK command is only posted, so it is handled after
            // the action has ended and the new place is the one stored.
            driver.Start([&first] {
                first.SetRect(Rect{150, 120, 450, 320});
                first.PostMessage(platform::MessageCommand, vekDlgBase::IDOK);
            });
            first.DoModal();
        }
        // The four numbers are left, top, right and bottom, stored under the name of the dialog's
        // class.
        Assert(70, StoredPosition("TestDialog") == "150 120 450 320",
               ("closing with OK stored " + StoredPosition("TestDialog")).c_str());
        {
            TestDialog second;
            second.Create();
            Assert(71, second.GetRect() == Rect{150, 120, 450, 320},
                   ("the next dialog did not open at the stored place: " + RectText(second.GetRect())).c_str());
        }
        struct Row
        {
            const char* stored;
            Rect expected;
            const char* what;
        };
        // The expected rectangles come from the design size of 300 x 200: left 100 + 300 gives
        // right 400, top 200 + 200 gives bottom 400. In the last row the stored edges would make
        // 600 x 400, but a dialog that cannot be resized takes just the first two numbers.
        const Row rows[] = {
            {"100 200", Rect{100, 200, 400, 400}, "two numbers move the dialog and keep its size"},
            {"100 200 7", Rect{100, 200, 400, 400}, "three numbers move the dialog and keep its size"},
            {"100 200 700 600", Rect{100, 200, 400, 400}, "four numbers place the dialog (a plain dialog keeps its size)"},
        };
        for (const Row& row : rows) {
            StorePosition("TestDialog", row.stored);
            TestDialog dialog;
            dialog.Create();
            // The dialog is fitted to the work area when it opens, so the expectation goes through
            // the same function; otherwise a small desktop would fail the test.
            Rect expected = KeepRectOnArea(row.expected, area);
            Assert(72, dialog.GetRect() == expected,
                   (std::string(row.what) + ": " + RectText(dialog.GetRect()) + " for " + row.stored).c_str());
        }
        // A place far outside usual desktops: the dialog has to be shifted back, with its width of
        // 300 unchanged.
        StorePosition("TestDialog", "5000 4000 5300 4200");
        {
            TestDialog dialog;
            dialog.Create();
            const Rect rect = dialog.GetRect();
            Assert(73, rect.right <= area.right && rect.bottom <= area.bottom && rect.left >= area.left && rect.Width() == 300,
                   ("a place of a larger screen was not brought onto the work area: " + RectText(rect)).c_str());
        }
        // One number is not a place. The dialog must then ignore it for its size and open 300
        // wide.
        StorePosition("TestDialog", "12");
        {
            TestDialog dialog;
            dialog.Create();
            Assert(74, dialog.GetRect().Width() == 300, "one stored number broke the dialog's size");
        }
    }

    // Closing with OK while the configuration cannot be written: the message, and nothing
    // written. A read-only file stops everyone but the superuser; a file in a folder that
    // does not exist stops the superuser too.
    void TestReadOnlyConfiguration()
    {
        const std::string path = (*m_scratch / "orvane.cfg").GetString();
        // The known value that has to survive. The dialog below is moved to 40 50 340 250, so a
        // write that got through would be seen.
        StorePosition("TestDialog", "10 20 310 220");
        struct Case
        {
            std::string file;
            bool readOnly;
        };
        std::vector<Case> cases{{(*m_scratch / "missing/orvane.cfg").GetString(), false}};
        if (geteuid() != 0)
            cases.push_back(Case{path, true});
        for (const Case& unwritable : cases) {
            vekConfig::SetDefaultFile(unwritable.file.c_str());
            if (unwritable.readOnly)
                chmod(path.c_str(), 0400);
            StderrCapture capture((*m_scratch / "stderr.txt").GetString());
            {
                TestDialog dialog;
                dialog.Create();
                dialog.SetRect(Rect{40, 50, 340, 250});
                // This dialog is not modal, so the posted OK waits in the queue until PumpFor
                // handles it. The inner scope ends before the capture does, which keeps messages
                // from the dialog's destruction in the capture too.
                dialog.PostMessage(platform::MessageCommand, vekDlgBase::IDOK);
                platform::MessageLoop::PumpFor(20);
            }
            const std::string said = capture.Finish();
            // The permissions and the default file are restored before the checks, because
            // StoredPosition reads the default file and must see the scratch configuration, not
            // the unwritable one.
            chmod(path.c_str(), 0600);
            vekConfig::SetDefaultFile(path.c_str());
            Assert(80, said.find("Config file not writeable, dialog position cannot be stored") != std::string::npos,
                   ("an unwritable configuration (" + unwritable.file + ") gave no message; standard error: " + said).c_str());
            Assert(81, StoredPosition("TestDialog") == "10 20 310 220", "an unwritable configuration was written");
        }
    }

    void TestImageButtonTooltips()
    {
        TestDialog withCancel(77);
        withCancel.Create();
        // The qualified call asks for the tooltip kept by vekWnd, whatever the button class
        // declares under the same name.
        Assert(90, withCancel.GetOkButton().vekWnd::GetToolTip().CompareWithCase("Apply changes and close"),
               "with an image Cancel button the OK button's tooltip is not \"Apply changes and close\"");
        Assert(91, withCancel.GetCancelButton().vekWnd::GetToolTip().CompareWithCase("Close")
                       && withCancel.GetControl(vekDlgBase::IDCANCEL) == &withCancel.GetCancelButton(),
               "the image Cancel button is not bound or has not the tooltip \"Close\"");
        TestDialog plain;
        plain.Create();
        Assert(92, plain.GetOkButton().vekWnd::GetToolTip().CompareWithCase("Close"), "without a Cancel image the OK tooltip is not \"Close\"");
        // GetCancelButton answers an object even when it is not in use, so the address is
        // compared: the control with id IDCANCEL must be the template's own button.
        Assert(93, plain.GetControl(vekDlgBase::IDCANCEL) != &plain.GetCancelButton(),
               "a Cancel button without an image was bound");
    }

    void TestTitleAndPicture()
    {
        const std::string folder = m_scratch->GetPath().GetString();
        // A picture is found by its id as the file name, in a folder listed in GetBitmapPaths. The
        // two differ in width only, 32 against 48 pixels.
        platform::Image(32, 32).Save(folder + "/7001.png");
        platform::Image(48, 32).Save(folder + "/7002.png");
        // Find answers a negative index for an unlisted folder; the check avoids a second entry
        // for the same path.
        if (GetBitmapPaths().Find(m_scratch->GetPath().GetString()) < 0)
            GetBitmapPaths().Add(m_scratch->GetPath());
        Rect squareTitle;
        struct Row
        {
            int bitmap;
            Rect picture;
        };
        // The pictures keep their own size and a top margin of 3, so both end at 3 + 32 = 35. The
        // left edge depends on the width: 12 + 32 gives 44 for the square one, 3 + 48 gives 51 for
        // the wide one.
        const Row rows[] = {{7001, Rect{12, 3, 44, 35}}, {7002, Rect{3, 3, 51, 35}}};
        for (const Row& row : rows) {
            TestDialog dialog;
            // Set before Create, which places the picture and title. The dots at the end of
            // "Setup..." are dropped in the title line.
            dialog.SetTitleAndPictureId(IDC_PICTURE, row.bitmap, IDC_TITLE, vekString("Setup..."));
            dialog.Create();
            Assert(100, dialog.GetPicture().GetRect() == row.picture,
                   ("the picture is at " + RectText(dialog.GetPicture().GetRect()) + " instead of " + RectText(row.picture)).c_str());
            Assert(101, DlgBaseText(&dialog.GetTitleLine()) == "Setup", ("the title line shows " + DlgBaseText(&dialog.GetTitleLine())).c_str());
            // The square picture must come first in rows: its title rectangle is the measure for
            // the wide one.
            if (row.bitmap == 7001)
                squareTitle = dialog.GetTitleLine().GetRect();
            else
                Assert(102, dialog.GetTitleLine().GetRect().right == squareTitle.right + 10,
                       "beside a wide picture the title's right end did not move 10 pixels right");
        }
    }

    void TestLayout()
    {
        TestDialog dialog;
        dialog.Create();
        platform::Window* apply = dialog.GetControl(IDC_APPLY);    // 10,100,80,125
        platform::Window* close = dialog.GetControl(IDC_CLOSE);    // 90,100,160,125
        platform::Window* label = dialog.GetControl(IDC_LABEL);    // 10,60,100,80
        dialog.AddToLayout(&dialog.m_name, vekDlgBase::LAYOUT_STRETCH_RIGHT);
        dialog.AddToLayout(&dialog.m_toggle, vekDlgBase::LAYOUT_MOVE_RIGHT);
        // The layout takes vekWnd objects, but controls that are not bound are plain platform
        // windows. This adapter lends them to the layout through GetWnd without owning them.
        struct Item : vekWnd
        {
            platform::Window* window;
            explicit Item(platform::Window* w) : window(w) {}
            platform::Window* GetWnd() override { return window; }
        };
        Item applyItem(apply), closeItem(close), labelItem(label);
        dialog.AddToLayout(&applyItem, vekDlgBase::LAYOUT_MOVE_DOWN);
        dialog.AddToLayout(&closeItem, vekDlgBase::LAYOUT_STRETCH_RIGHT | vekDlgBase::LAYOUT_STRETCH_DOWN);
        dialog.AddToLayout(&labelItem, vekDlgBase::LAYOUT_LEFT_OUT);

        const Rect reference = dialog.GetReferenceRect();
        // A change of one pixel is ignored, and the reference rectangle stays as it was. The next
        // call therefore counts from the old size and moves the controls by 2, not by 3.
        dialog.ResizeBy(platform::Size{1, 1});
        Assert(110, dialog.GetReferenceRect() == reference && apply->GetRect() == Rect{10, 100, 80, 125},
               "growing by one pixel moved something");
        dialog.ResizeBy(platform::Size{2, 2});
        // Each flag changes its own edges: moving down takes the top from 100 to 102 and the
        // bottom from 125 to 127, while stretching right takes just the right edge from 250 to
        // 252.
        Assert(111, apply->GetRect() == Rect{10, 102, 80, 127}, ("growing by two pixels did not move the control down: " + RectText(apply->GetRect())).c_str());
        Assert(112, dialog.m_toggle.GetRect() == Rect{172, 100, 202, 125}, "a control did not move right with the edge");
        Assert(113, dialog.m_name.GetRect() == Rect{110, 60, 252, 80}, "a control did not stretch with the right edge");
        Assert(114, label->GetRect() == Rect{10, 60, 100, 80}, "a control left out of the layout moved");

        // A move down that would leave 3 pixels under the control: it keeps the margin of 7.
        Rect ref = dialog.GetReferenceRect();
        Rect grown{0, 0, ref.right, ref.bottom + 100};
        // Puts the button 3 pixels above the old bottom edge. With a reference bottom of 202,
        // grown.bottom is 302 and the button spans 174 to 199. Moving by the full 100 would end at
        // 299; the margin of 7 stops it at 295.
        apply->SetRect(Rect{10, grown.bottom - 100 - 3 - 25, 80, grown.bottom - 100 - 3});
        dialog.LayoutControls(ref, grown);
        Assert(115, apply->GetRect().bottom == grown.bottom - 7,
               ("a control moving down kept " + std::to_string(grown.bottom - apply->GetRect().bottom) + " pixels, not 7").c_str());

        // Stretching never makes a control wider than the client area, nor smaller than 4 x 4.
        dialog.m_name.SetRect(Rect{110, 60, 390, 80});
        close->SetRect(Rect{90, 100, 160, 125});
        Rect wide{0, 0, ref.Width() + 200, ref.Height()};
        // Read again because the call above laid the controls out for a new size; the difference
        // has to be taken from the present reference.
        Rect current = dialog.GetReferenceRect();
        dialog.LayoutControls(current, wide);
        Assert(116, dialog.m_name.GetRect().Width() <= wide.Width(), "a stretched control became wider than the client area");
        // The button is 25 high and the new height lies more than 25 below the old one, so plain
        // subtraction would make its height negative. The lower limit of 4 is what the check sees.
        Rect shrink{0, 0, 301, 150};
        current = dialog.GetReferenceRect();
        dialog.LayoutControls(current, shrink);
        Assert(117, close->GetRect().Width() >= 4 && close->GetRect().Height() >= 4,
               ("a control stretching both ways became " + RectText(close->GetRect())).c_str());
    }

    void TestResizer()
    {
        const Rect area = platform::Desktop::GetWorkArea();
        {
            SizedDialog dialog;
            dialog.Create();
            const Rect at = dialog.GetRect();
            // Asks for 200 x 100, less than the design of 300 x 200, which is the smallest client
            // area the resizer accepts.
            dialog.SetRect(Rect{at.left, at.top, at.left + 200, at.top + 100});
            Assert(120, dialog.GetClientRect().Width() >= 300 && dialog.GetClientRect().Height() >= 200,
                   ("the dialog was made smaller than its design: " + RectText(dialog.GetClientRect())).c_str());
            // 600 x 400 is 300 wider and 200 higher than the design, so the edit field's right
            // edge goes from 290 to 590 and the button's top from 150 to 350.
            dialog.SetRect(Rect{60, 40, 660, 440});
            platform::MessageLoop::PumpFor(20);
            Assert(121, dialog.m_name.GetRect().right == 290 + 300, ("the layout did not follow the size: " + RectText(dialog.m_name.GetRect())).c_str());
            Assert(122, dialog.m_close.GetRect().top == 150 + 200, "a control did not move down with the bottom edge");
            // The dialog is hidden and then destroyed without an OK; a resizable dialog has to
            // store its place even so.
            dialog.Show(false);
        }
        Assert(123, StoredPosition("SizedDialog") == "60 40 660 440", ("the resizer stored " + StoredPosition("SizedDialog")).c_str());
        {
            SizedDialog dialog;
            dialog.Create();
            // Unlike a plain dialog, a resizable one takes all four stored numbers and reopens at
            // 600 x 400, unless the work area is smaller.
            const Rect expected = KeepRectOnArea(Rect{60, 40, 660, 440}, area);
            Assert(124, dialog.GetRect() == expected, ("a resizable dialog reopened at " + RectText(dialog.GetRect())).c_str());
            Rect reference = dialog.GetReferenceRect();
            // The requested width of 250 is below the design, so the client area stays 300 wide
            // and a horizontal scroll bar makes up for the rest. The bar takes its thickness from
            // the height: 17 pixels would leave 383 of 400.
            dialog.LayoutControls(reference, Rect{0, 0, 250, 400});
            const int scroll = platform::Desktop::GetScrollBarWidth();
            Assert(125, dialog.GetClientRect().Width() == 300 && dialog.GetClientRect().Height() == 400 - scroll,
                   ("a request narrower than the design gave " + RectText(dialog.GetClientRect())).c_str());
        }
    }

    void TestPlacementHook()
    {
        // Hooks are counted against this number, since others may be installed already.
        const int before = platform::WindowHook::CountInstalled();
        StorePosition("CWnd", "120 130");
        // Installed before the popup is created, as the hook has to be there when that window
        // appears. It serves this one window and removes itself when the window is hidden.
        InstallDialogPlacementHook();
        platform::Window popup;
        popup.Create("Popup", "Popup", platform::StylePopup, Rect{10, 10, 210, 110});
        popup.Show(true);
        platform::MessageLoop::PumpFor(20);
        Assert(130, popup.GetRect().left == 120 && popup.GetRect().top == 130 && popup.GetRect().Width() == 200,
               ("the hook did not place the window at its stored x and y: " + RectText(popup.GetRect())).c_str());
        // A move is stored as x and y alone, so the size of a window placed this way never comes
        // from the configuration.
        popup.SetRect(Rect{140, 150, 340, 250});
        platform::MessageLoop::PumpFor(20);
        Assert(131, StoredPosition("CWnd") == "140 150", ("a moved window stored " + StoredPosition("CWnd")).c_str());
        popup.Show(false);
        Assert(132, platform::WindowHook::CountInstalled() == before, "the hook did not remove itself when its window closed");

        // The exception is thrown while the hook is in scope and caught outside it, so only the
        // destructor, run during unwinding, can bring the count back.
        try {
            vekDlgPlacementHook hook;
            Assert(133, platform::WindowHook::CountInstalled() == before + 1, "the scoped hook was not installed");
            throw std::runtime_error("the dialog failed");
        } catch (const std::runtime_error&) {
        }
        Assert(134, platform::WindowHook::CountInstalled() == before, "a dialog ended by an error left its hook behind");

        InstallMessageBoxPlacement();
        // Offscreen boxes print their text to standard error; the capture keeps it out of the
        // test's output, and its result is not needed.
        StderrCapture capture((*m_scratch / "box.txt").GetString());
        // Three boxes in a row: a hook left behind by each would raise the count by three.
        for (int i = 0; i < 3; ++i)
            vekMessageBox(vekString("placed box")).ShowOK();
        capture.Finish();
        // Turns the placement off again, so that message boxes in later tests do not install
        // hooks.
        SetMessageBoxPlacementHook(nullptr);
        Assert(135, platform::WindowHook::CountInstalled() == before, "message boxes left placement hooks behind");
    }

    void TestEnablingAndRuntimeTexts()
    {
        TestDialog dialog;
        dialog.SetTitleAndPictureId(IDC_PICTURE, 7001, IDC_TITLE, vekString("Setup"));
        dialog.Create();
        // Meant to block input, so it passes over static texts, the title line and the picture,
        // which take none.
        dialog.EnableControls(false);
        Assert(140, !dialog.m_name.IsEnabled() && !dialog.GetControl(IDC_APPLY)->IsEnabled(), "EnableControls(false) left a control enabled");
        Assert(141, dialog.GetControl(IDC_LABEL)->IsEnabled() && dialog.GetTitleLine().IsEnabled() && dialog.GetPicture().IsEnabled(),
               "EnableControls disabled a static text, the title or the picture");
        dialog.EnableControls(true);
        // The sign selects the direction: with false, IDC_APPLY is disabled and the negated
        // IDC_CLOSE enabled. 4711 is not in the template and is not counted, so the answer is 2.
        const int32_t values[] = {IDC_APPLY, -IDC_CLOSE, 4711};
        vekIntArray ids(values, 3);
        const int found = dialog.EnableControlsById(false, ids);
        Assert(142, found == 2 && !dialog.GetControl(IDC_APPLY)->IsEnabled() && dialog.GetControl(IDC_CLOSE)->IsEnabled(),
               "a positive id was not disabled, a negative one not enabled, or a missing id was counted");

        vekButton added;
        added.Create(0, Rect{5, 5, 25, 25}, &dialog, true, 3001);
        // The split differs from that of template texts: the tooltip is the caption "Run", and the
        // part after the tab becomes the status text under both 3001 and -3001, so the button
        // shows it checked or not.
        dialog.SetControlTexts(&added, vekString("Run\tRun the program"));
        Assert(143, added.vekWnd::GetToolTip().CompareWithCase("Run") && dialog.GetStatusText(3001).CompareWithCase("Run the program")
                       && dialog.GetStatusText(-3001).CompareWithCase("Run the program"),
               ("a control added at run time did not get its caption as tooltip and the rest as status texts: "
                + std::string(added.vekWnd::GetToolTip().GetString()) + "|" + dialog.GetStatusText(3001).GetString() + "|"
                + dialog.GetStatusText(-3001).GetString()).c_str());

        // The point lies inside the Apply button, which is found although it is disabled by now.
        // The control id goes into the upper 16 bits: 1003 * 65536 + 9101 gives 65741709.
        Assert(145, dialog.HelpHitTest(platform::Point{15, 105}) == (static_cast<uint32_t>(IDC_APPLY) << 16 | IDD_TEST),
               "the help hit test over a control did not answer its id and the template id");
        // To the right of the Cancel button, which ends at 290, and below the title: with no
        // control there the upper half stays zero.
        Assert(146, dialog.HelpHitTest(platform::Point{295, 150}) == static_cast<uint32_t>(IDD_TEST),
               "the help hit test beside every control did not answer the template id alone");

        vekDlgTranslator& translator = dialog.GetTranslator();
        platform::Window* label = dialog.GetControl(IDC_LABEL);
        const int place = translator.IndexOf(*label);
        const int count = translator.GetCount();
        // Removes the label from the translator alone; the window itself lives on in the dialog.
        translator.Remove(*label);
        Assert(147, place >= 0 && translator.IndexOf(*label) == -1 && translator.GetCount() == count - 1,
               "a removed control kept its place in the translator");

        // The same dialog object shown twice registers its controls once per showing.
        SizedDialog twice;
        DlgBaseDriver driver;
        driver.Start([&twice] { twice.PostMessage(platform::MessageCommand, vekDlgBase::IDOK); });
        twice.DoModal();
        driver.Start([&twice] { twice.PostMessage(platform::MessageCommand, vekDlgBase::IDOK); });
        // Two entries are what one run of OnInitDialog adds. A list carried over from the first
        // showing would hold four.
        Assert(144, twice.DoModal() == vekDlgBase::IDOK && twice.GetLayoutList().GetCount() == 2,
               "a dialog shown a second time failed or kept the layout of its first showing");
        SizedDialog shown;
        shown.Create();
        // Nothing blocks here, as the dialog is not modal: PumpFor runs the loop for 100
        // milliseconds, long enough for the 20 millisecond timer and the command it posts.
        driver.Start([&shown] { shown.PostMessage(platform::MessageCommand, vekDlgBase::IDCANCEL); });
        platform::MessageLoop::PumpFor(100);
        Assert(148, shown.m_shows == std::vector<bool>({true, false}) && !shown.IsVisible(),
               "showing and cancelling a modeless dialog did not tell OnShowChanged true, then false");
    }
};

VEK_REGISTER_UTEST(vekDlgBaseTest);
