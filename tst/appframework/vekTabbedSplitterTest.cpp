// The tabbed splitter and its tab strip, driven by clicks on the strip: selection offered to
// and reported to the frame, refusal, double-clicks that report without switching, clicks
// beside the tabs, linked pages (also named before their owner), relabelling, translated tab
// widths with untranslated look-ups, the layout and the strip's colours; and the frame's
// splitter, whose bar dragged by the mouse reports its release to the frame.

#include "vekAppFrameworkFixture.h"
#include "vekCallbackInfo.h"
#include "vekFrameHooks.h"
#include "vekSplitterWnd.h"
#include "vekTabWnd.h"
#include "vekTabbedSplitter.h"
#include "vekUTest.h"
#include "vekUtils.h"
#include "vekView.h"

#include "plFont.h"
#include "plImage.h"
#include "plInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Given to AddPage by address, so the splitter can make the page windows itself. The returned
// pointer hands ownership of the new view to whoever calls it.
std::unique_ptr<vekView> MakeView()
{
    return std::make_unique<vekView>();
}

// Replaces the text inside the callback info for the one label "Advanced". Any other label goes
// through unchanged, so tests can compare a translated tab with untranslated ones.
int32_t TranslateForTabs(vekCallbackInfo& info)
{
    if (info.GetId() == vekLANGUAGE_TRANSLATE && info.GetText().CompareWithCase("Advanced"))
        info.SetText(vekString("Erweiterte Einstellungen"));
    return 1;
}

// The main frame: records every hook as one line of text.
class RecordingFrame : public vekTestFrame, public vekFrameHooks
{
public:
    // Kept in order of arrival, so one comparison covers which hooks ran, how often and in what
    // order. Tests clear it just before the step they look at.
    std::vector<std::string> events;
    // The answer given to CanShowTabPage. The frame is shared, so a test that sets it to false has
    // to set it back.
    bool allow = true;
    // The starting values -1 and 0 differ from what a reported move stores, so a hook that was not
    // called can be told from one that was.
    int splitterX = -1;
    int splitterId = 0;

    void OnTabPageEvent(vekTabbedSplitter*, const vekString& label, int code) override
    {
        // An empty label leaves two spaces in a row, so a report without a tab reads "event  2" in
        // the expected texts.
        events.push_back("event " + Str(label) + " " + std::to_string(code));
    }
    void OnTabPageShown(vekTabbedSplitter*, int code) override { events.push_back("shown " + std::to_string(code)); }
    bool CanShowTabPage(vekTabbedSplitter*, const vekString& label) override
    {
        // The question is recorded before the answer is given, so a refused page still leaves its
        // "can" entry.
        events.push_back("can " + Str(label));
        return allow;
    }
    void OnSplitterMoved(vekSplitterWnd*, vekCallbackInfo& info) override
    {
        splitterId = info.GetId();
        // The position arrives as a number in the data pointer. It goes through intptr_t first
        // because a pointer cannot be cast straight to a narrower int.
        splitterX = static_cast<int>(reinterpret_cast<intptr_t>(info.GetData()));
        events.push_back("splitter");
    }
};

// Brackets around each entry keep neighbours apart, and an empty list gives an empty text.
// Expected sequences can then be written as one string, such as "[can Advanced][event Advanced
// 0]".
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "]";
    return text;
}

} // namespace

// Each test builds its own splitter on the shared recording frame, acts on it through the tab
// strip or the splitter's methods, and compares the frame's recorded lines with the page that is
// current afterwards.
class vekTabbedSplitterTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_frame.Open(), "no frame window"))
            return false;
        TestCreation();
        TestClicks();
        TestDoubleClick();
        TestRefusal();
        TestByName();
        TestLinkedPages();
        TestRelabelAndTranslation();
        TestLayoutAndColours();
        TestSplitterBar();
        m_frame.Destroy();
        return HasPassed();
    }

private:
    RecordingFrame m_frame;

    // Analysis, Advanced, Commands in a splitter of 0 columns.
    std::unique_ptr<vekTabbedSplitter> MakeSplitter(const std::vector<const char*>& labels)
    {
        // The splitter is returned before Create is called. Pages have to be added first, because
        // one added after creation is refused.
        auto splitter = std::make_unique<vekTabbedSplitter>(0, false);
        for (const char* label : labels)
            splitter->AddPage(&MakeView, vekString(label));
        return splitter;
    }

    // Finds the middle of a tab in the strip's coordinates. Tabs start at x 23 and follow one
    // another, so the widths before the tab are added up. With widths 60 and 70, tab 1 gives 23 +
    // 60 + 35 = 118.
    platform::Point TabPoint(vekTabbedSplitter& splitter, int tab)
    {
        vekTabWnd& strip = *splitter.GetTabWnd();
        int x = 23;
        for (int i = 0; i < tab; ++i)
            x += strip.GetTabWidth(i);
        return platform::Point{x + strip.GetTabWidth(tab) / 2, 5};
    }

    // Goes through simulated mouse input on the strip and not through SelectPage, so the strip's
    // hit test and its report to the splitter are covered too.
    void Click(vekTabbedSplitter& splitter, int tab)
    {
        platform::Input::Click(*splitter.GetTabWnd(), platform::MouseLeft, TabPoint(splitter, tab));
    }

    void TestCreation()
    {
        auto splitter = MakeSplitter({"Analysis", "Advanced", "Commands"});
        Assert(10, splitter->Create(&m_frame, 100), "a splitter of three pages was not created");
        // Asking for 0 columns makes the splitter take one column for each page, here three.
        Assert(11, splitter->GetColumnCount() == 3, ("a splitter of 0 columns and three pages has " + std::to_string(splitter->GetColumnCount()) + " columns").c_str());
        Assert(12, splitter->GetParentFrame() == &m_frame, "the splitter did not find its frame");
        platform::Window* first = splitter->GetPageWindow(vekString("Analysis"));
        platform::Window* second = splitter->GetPageWindow(vekString("Advanced"));
        Assert(13, first && second && first != second && first->IsVisible() && !second->IsVisible(),
               "after creation the first page is not the only visible one");
        // The refused page leaves the result at 3, the number of pages there already, and its
        // label cannot be found.
        Assert(14, splitter->AddPage(&MakeView, vekString("Late")) == 3 && splitter->FindPage(vekString("Late")) == -1,
               "a page added after creation was taken (it would have no window)");
        Assert(15, !splitter->Create(&m_frame, 100), "a splitter was created twice");
        vekTabbedSplitter unparented;
        unparented.AddPage(&MakeView, vekString("Lonely"));
        Assert(16, !unparented.Create(nullptr, 1), "a splitter was created without a parent");
    }

    void TestClicks()
    {
        auto splitter = MakeSplitter({"Analysis", "Advanced", "Commands"});
        splitter->Create(&m_frame, 100);
        // Drops anything recorded while the splitter was being made, so that only the click is
        // compared.
        m_frame.events.clear();
        // The label is given in lower case on purpose: pages are looked up without regard to case.
        platform::Window* first = splitter->GetPageWindow(vekString("analysis"));
        Click(*splitter, 1);
        // The frame is asked before it is told. Code 0 marks a plain selection, whereas a
        // double-click is reported with code 1.
        Assert(20, Join(m_frame.events) == "[can Advanced][event Advanced 0]", ("a click on the second tab told the frame " + Join(m_frame.events)).c_str());
        platform::Window* second = splitter->GetPageWindow(vekString("Advanced"));
        Assert(21, splitter->GetCurrentPage() == 1 && second->IsVisible() && !first->IsVisible() && splitter->GetPreviousPageWindow() == first,
               "a click on the second tab did not switch to its page");
        AssertText(22, splitter->GetCurrentLabel(), "Advanced", "the current label after the click");

        m_frame.events.clear();
        Click(*splitter, 1);
        // Choosing the page that is already current is not skipped: the frame is asked and told
        // again, and the page stays visible.
        Assert(23, Join(m_frame.events) == "[can Advanced][event Advanced 0]" && second->IsVisible() && splitter->GetCurrentPage() == 1,
               ("selecting the current page again told the frame " + Join(m_frame.events)).c_str());

        struct Beside
        {
            int x;
            const char* where;
        };
        // The middle of the last tab plus a whole width lies half a width beyond its right edge.
        // For a tab from 200 to 260 that is 230 + 60 = 290, and the row below clicks at 310. The
        // other row clicks at 3, left of the first tab at 23.
        const int end = TabPoint(*splitter, 2).x + splitter->GetTabWnd()->GetTabWidth(2);
        const Beside rows[] = {{3, "left of the tabs"}, {end + 20, "right of the tabs"}};
        for (const Beside& row : rows) {
            m_frame.events.clear();
            platform::Input::Click(*splitter->GetTabWnd(), platform::MouseLeft, platform::Point{row.x, 5});
            // A click that hits no tab asks nothing. The frame gets an event with an empty label
            // and code 2, then "shown 0", and the current page stays.
            Assert(24, Join(m_frame.events) == "[event  2][shown 0]" && splitter->GetCurrentPage() == 1 && second->IsVisible(),
                   (std::string("a click ") + row.where + " told the frame " + Join(m_frame.events) + " or switched").c_str());
        }
        m_frame.events.clear();
        // Indexes outside the pages are dropped without a word to the frame, unlike a click beside
        // the tabs, which is reported.
        splitter->SelectPage(7, 0);
        splitter->SelectPage(-5, 0);
        Assert(25, m_frame.events.empty() && splitter->GetCurrentPage() == 1, "an index outside the pages selected something");
        AssertText(26, splitter->GetPageLabel(7), "", "the label of a page that does not exist");
    }

    void TestDoubleClick()
    {
        auto splitter = MakeSplitter({"Analysis", "Advanced", "Commands"});
        splitter->Create(&m_frame, 100);
        m_frame.events.clear();
        const platform::Point point = TabPoint(*splitter, 2);
        platform::Input::DoubleClick(*splitter->GetTabWnd(), platform::MouseLeft, point);
        // The release that ends the double-click is sent separately. It must not count as a click,
        // or the page would switch after all.
        platform::Input::MouseUp(*splitter->GetTabWnd(), platform::MouseLeft, point);
        Assert(30, Join(m_frame.events) == "[event Commands 1]", ("a double-click told the frame " + Join(m_frame.events)).c_str());
        Assert(31, splitter->GetCurrentPage() == 0, "a double-click switched pages");
        m_frame.events.clear();
        // Whatever the strip remembers in order to ignore that release must be gone by now, so an
        // ordinary click selects again.
        Click(*splitter, 2);
        Assert(32, splitter->GetCurrentPage() == 2 && Join(m_frame.events) == "[can Commands][event Commands 0]",
               "the click after a double-click did not select");
    }

    void TestRefusal()
    {
        auto splitter = MakeSplitter({"Analysis", "Advanced"});
        splitter->Create(&m_frame, 100);
        platform::Window* first = splitter->GetPageWindow(vekString("Analysis"));
        m_frame.allow = false;
        m_frame.events.clear();
        Click(*splitter, 1);
        // Allowed again before the check, because the same frame serves the tests that follow.
        m_frame.allow = true;
        // A refusal ends the matter after the question: no event is reported, the current index
        // stays and neither window changes its visibility.
        Assert(40, Join(m_frame.events) == "[can Advanced]" && splitter->GetCurrentPage() == 0 && first->IsVisible()
                       && !splitter->GetPageWindow(vekString("Advanced"))->IsVisible(),
               ("a page the frame refused was shown, or the frame heard " + Join(m_frame.events)).c_str());
    }

    void TestByName()
    {
        auto splitter = MakeSplitter({"Analysis", "Advanced"});
        splitter->Create(&m_frame, 100);
        // One call by name, with the lines the frame should record and the page that should be
        // current afterwards. The rows run on the same splitter, so each starts from the page the
        // row before it left.
        struct Row
        {
            const char* label;
            int mode;
            const char* events;
            int current;
        };
        // Mode 1 does nothing here, not even ask. Mode 0 moves from page 0 to 1, and mode 2 moves
        // back to 0 and passes its 2 on as the event code. An unknown name is reported like a
        // click beside the tabs and leaves page 0.
        const Row rows[] = {
            {"ADVANCED", 1, "", 0},
            {"ADVANCED", 0, "[can Advanced][event Advanced 0]", 1},
            {"analysis", 2, "[can Analysis][event Analysis 2]", 0},
            {"Milling", 0, "[event  2][shown 0]", 0},
        };
        for (const Row& row : rows) {
            m_frame.events.clear();
            splitter->SelectPageByName(vekString(row.label), row.mode);
            // The frame hears the page's own spelling: "ADVANCED" is reported as "Advanced".
            Assert(50, Join(m_frame.events) == row.events && splitter->GetCurrentPage() == row.current,
                   (std::string("selecting ") + row.label + " in mode " + std::to_string(row.mode) + " told the frame " + Join(m_frame.events)
                    + " and left page " + std::to_string(splitter->GetCurrentPage()))
                       .c_str());
        }
    }

    void TestLinkedPages()
    {
        // The linked page comes before its owner.
        auto splitter = MakeSplitter({"Analysis:Report", "Commands", "Analysis"});
        // An entry of the form "owner:label" shares its owner's window. Here the owner is the
        // third entry, so owners can only be resolved once all entries are known.
        Assert(60, splitter->Create(&m_frame, 100), "a linked page named before its owner kept the splitter from being made");
        AssertText(61, splitter->GetPageLabel(0), "Report", "the label of a linked page");
        // The check against null is needed because two pages without a window would also compare
        // equal.
        Assert(62, splitter->GetPageWindow(vekString("Report")) == splitter->GetPageWindow(vekString("Analysis"))
                       && splitter->GetPageWindow(vekString("Report")) != nullptr,
               "a linked page does not show its owner's window");
        Assert(63, splitter->FindPage(vekString("analysis:report")) == 0, "a linked page is not found by its whole entry");
        // The owner is made current first, so the next step switches between two pages with one
        // window. Hiding the old page after showing the new one would leave nothing visible, which
        // the check below would catch.
        splitter->SelectPage(2, 0);
        m_frame.events.clear();
        splitter->SelectPage(0, 0);
        Assert(64, Join(m_frame.events) == "[can Report][event Report 0]" && splitter->GetPageWindow(vekString("Analysis"))->IsVisible(),
               ("selecting a linked page told the frame " + Join(m_frame.events)).c_str());

        auto orphan = MakeSplitter({"Commands", "Missing:Report"});
        Assert(65, !orphan->Create(&m_frame, 101), "a linked page whose owner does not exist was accepted");
        // "A:B" is itself a linked page, so its label B cannot serve as the owner of "B:X". Create
        // has to fail as it does for an owner that does not exist.
        auto chained = MakeSplitter({"A", "A:B", "B:X"});
        Assert(66, !chained->Create(&m_frame, 102), "a page linked to a linked page was accepted");
    }

    void TestRelabelAndTranslation()
    {
        // The language callback is shared, so the previous one is kept and put back once the
        // translated checks are done.
        const vekLanguageCallback previous = GetLanguageCallback();
        SetLanguageCallback(&TranslateForTabs);
        auto splitter = MakeSplitter({"Analysis", "Advanced", "Analysis:Report"});
        splitter->Create(&m_frame, 100);
        vekTabWnd& strip = *splitter->GetTabWnd();
        const platform::Font& font = vekTabWnd::GetTabFont(true);
        // A tab is as wide as its displayed text plus 20, so a text 150 wide gives a tab of 170.
        // Measuring here with the tab font spares the test from fixed numbers that depend on the
        // installed font.
        const int translated = font.MeasureText("Erweiterte Einstellungen").width + 20;
        Assert(70, strip.GetTabWidth(1) == translated, ("the tab width " + std::to_string(strip.GetTabWidth(1)) + " is not the translated label's " + std::to_string(translated)).c_str());
        AssertText(71, splitter->GetTranslatedLabel(1), "Erweiterte Einstellungen", "the translated label");
        // Translation affects only what is drawn and measured. While the callback is still active,
        // pages must be found by the label they were added with.
        Assert(72, splitter->FindPage(vekString("Erweiterte Einstellungen")) == -1 && splitter->FindPage(vekString("advanced")) == 1,
               "a page was looked up by its translated label, or not by its own");
        // Text height, descent and 8 more: a text 14 high with a descent of 3 gives 25.
        const int height = font.MeasureText("Analysis").height + font.GetDescent() + 8;
        Assert(73, strip.GetTabHeight() == height, ("the tab height " + std::to_string(strip.GetTabHeight()) + " is not " + std::to_string(height)).c_str());
        SetLanguageCallback(previous);

        // Renaming an owner has to rewrite the entries linked to it. "Analysis:Report" becomes
        // "Results:Report"; otherwise the linked page would name an owner that is gone.
        splitter->SetPageLabel(0, vekString("Results"));
        AssertText(74, splitter->GetPageLabel(0), "Results", "the relabelled page");
        AssertText(75, splitter->GetPageLabel(2), "Report", "the linked page's own label after its owner was relabelled");
        Assert(76, splitter->FindPage(vekString("Results:Report")) == 2 && splitter->FindPage(vekString("Analysis")) == -1,
               "the linked page did not follow its owner's new label");
        Assert(77, strip.GetTabWidth(0) == font.MeasureText("Results").width + 20, "the tabs were not measured again after relabelling");
        // For a linked page only the part after the colon changes, so "Results:Report" becomes
        // "Results:Summary".
        splitter->SetPageLabel(2, vekString("Summary"));
        Assert(78, splitter->FindPage(vekString("Results:Summary")) == 2, "a relabelled linked page lost its owner part");
        // Index 9 is outside the three pages and is ignored.
        splitter->SetPageLabel(9, vekString("Nothing"));
        Assert(79, splitter->GetPageCount() == 3, "relabelling a page that does not exist changed the pages");
    }

    void TestLayoutAndColours()
    {
        auto splitter = MakeSplitter({"Analysis", "Advanced"});
        splitter->Create(&m_frame, 100);
        m_frame.events.clear();
        splitter->SetRect(platform::Rect{0, 0, 400, 300});
        // Looks for the entry instead of comparing the whole record, so other reports during the
        // resize do not matter.
        Assert(80, Join(m_frame.events).find("[shown 161]") != std::string::npos, ("resizing told the frame " + Join(m_frame.events)).c_str());
        vekTabWnd& strip = *splitter->GetTabWnd();
        const platform::Rect stripRect = strip.GetRect();
        const platform::Rect pageRect = splitter->GetPageWindow(vekString("Analysis"))->GetRect();
        const platform::Rect client = splitter->GetClientRect();
        // There is a margin of 2 on each side. In a client area 400 by 300 with tabs 25 high, the
        // strip is 30 high and runs from 268 to 298, and the page fills 2 to 268 above it.
        Assert(81, stripRect.left == 2 && stripRect.right == client.right - 2 && stripRect.bottom == client.bottom - 2
                       && stripRect.Height() == strip.GetTabHeight() + 5,
               "the tab strip is not along the bottom, tab height + 5 high");
        Assert(82, pageRect.left == 2 && pageRect.top == 2 && pageRect.right == client.right - 2 && pageRect.bottom == stripRect.top,
               "the current page does not fill the space above the strip");

        platform::Image image;
        Assert(83, strip.Render(image), "the tab strip could not be rendered");
        // Ten pixels beyond the right edge of the last tab, where nothing but the background is
        // drawn.
        const int right = 23 + strip.GetTabWidth(0) + strip.GetTabWidth(1) + 10;
        Assert(84, image.GetPixel(right, 8) == vekTabWnd::DEFAULT_BACKGROUND, "the strip's background is not RGB 255, 200, 150");
        Assert(85, image.GetPixel(24 + strip.GetTabWidth(0) / 2, 1) != vekTabWnd::DEFAULT_BACKGROUND,
               "the current tab was not drawn");
        // The middle of the second tab. The same point is read again below, once the tab has been
        // put in state 2.
        const int second = 23 + strip.GetTabWidth(0) + strip.GetTabWidth(1) / 2;
        Assert(86, image.GetPixel(second, 4) != vekTabWnd::DEFAULT_BACKGROUND, "the second tab was not drawn");
        strip.SetTabState(1, vekTabWnd::TAB_HIDDEN);
        // Neither this call nor the next may have an effect: there is no tab 5, and 7 is not a tab
        // state.
        strip.SetTabState(5, vekTabWnd::TAB_GREY);
        strip.SetTabState(0, 7);
        Assert(87, strip.GetTabState(0) == vekTabWnd::TAB_NORMAL && strip.GetTabState(1) == vekTabWnd::TAB_HIDDEN,
               "a tab state outside 0 to 2 was taken, or state 2 was not");
        platform::Image hidden;
        strip.Render(hidden);
        // Where the tab was drawn before, the background now shows through.
        Assert(88, hidden.GetPixel(second, 4) == vekTabWnd::DEFAULT_BACKGROUND, "a tab in state 2 was drawn");

        // Read before the large splitter is made, because the tab fonts are static in vekTabWnd
        // and not kept for each strip.
        const int normalHeight = strip.GetTabHeight();
        vekTabbedSplitter large(1, true);
        large.AddPage(&MakeView, vekString("Analysis"));
        large.Create(&m_frame, 103);
        Assert(89, large.GetFontScale() == 2.0f && large.GetTabWnd()->GetTabHeight() > normalHeight,
               ("the large-font strip is " + std::to_string(large.GetTabWnd()->GetTabHeight()) + " high, the normal one " + std::to_string(normalHeight)).c_str());
        // Puts the shared tab fonts back to normal size for strips made later.
        vekTabWnd::SetFonts(1.0f);
    }

    void TestSplitterBar()
    {
        vekSplitterWnd splitter;
        Assert(90, splitter.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 500, 300}, &m_frame, 200),
               "the splitter was not created");
        vekView left;
        vekView right;
        // Creating the views with the splitter as their parent is all it takes to make them panes.
        // No separate call adds them.
        left.Create("vekView", "", platform::StyleChild | platform::StyleVisible, platform::Rect{}, &splitter, 1);
        right.Create("vekView", "", platform::StyleChild | platform::StyleVisible, platform::Rect{}, &splitter, 2);
        splitter.SetPaneSizes({200, 300});
        Assert(91, splitter.GetPaneCount() == 2, "the views did not become the splitter's panes");
        const platform::Rect bar = splitter.GetBarRect(1);
        // Read back instead of taken as 200, since the two sizes asked for already fill the whole
        // width of 500 and leave no room for the bar.
        const int before = splitter.GetPaneSizes()[0];
        const platform::Point press{(bar.left + bar.right) / 2, 100};
        const platform::Point release{press.x + 60, 100};
        m_frame.events.clear();
        // Press, move and release are sent one by one, with the move only half way at 30. The
        // release at 60 is what must be reported and kept.
        platform::Input::MouseDown(splitter, platform::MouseLeft, press);
        platform::Input::MouseMove(splitter, platform::Point{press.x + 30, 100});
        platform::Input::MouseUp(splitter, platform::MouseLeft, release);
        // The data holds the x position of the release in the splitter, not the distance dragged.
        Assert(92, m_frame.splitterId == 168 && m_frame.splitterX == release.x,
               ("the release of the bar reported id " + std::to_string(m_frame.splitterId) + " x " + std::to_string(m_frame.splitterX)).c_str());
        const int after = splitter.GetPaneSizes()[0];
        Assert(93, after == before + 60, ("dragging the bar by 60 pixels changed the first pane from " + std::to_string(before) + " to " + std::to_string(after)).c_str());
        m_frame.events.clear();
        // A point 50 left of the bar lies in the first pane, so pressing there must not start a
        // drag.
        platform::Input::Click(splitter, platform::MouseLeft, platform::Point{bar.left - 50, 100});
        Assert(94, m_frame.events.empty(), "a click away from the bar reported a move");
        splitter.Destroy();
        TestDragWhileAsked();
    }

    // A pane that, as the main window's left column does, asks the splitter for the pane sizes
    // whenever it is resized.
    class AskingPane : public platform::Window
    {
    public:
        // Null turns the asking off. The test sets it only between the first layout and the end of
        // the drags.
        platform::Splitter* splitter = nullptr;

    protected:
        void OnSize(int width, int height) override
        {
            platform::Window::OnSize(width, height);
            if (splitter != nullptr)
                splitter->GetPaneSizes();
        }
    };

    // The bar dragged step by step while a pane asks for the sizes as it is resized: the bar
    // follows the hand and each pane keeps to its side of it.
    void TestDragWhileAsked()
    {
        vekSplitterWnd splitter;
        Assert(95, splitter.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 600, 300}, &m_frame, 201),
               "the splitter was not created");
        AskingPane left;
        platform::Window right;
        left.Create("AskingPane", "", platform::StyleChild | platform::StyleVisible, platform::Rect{}, &splitter, 1);
        right.Create("AskingPane", "", platform::StyleChild | platform::StyleVisible, platform::Rect{}, &splitter, 2);
        splitter.SetPaneSizes({300, 300});
        // Shown, so that a resize reaches the pane at once, as on a screen.
        m_frame.Show(true);
        // Set after the first sizes are in place, so the pane asks only during the drags.
        left.splitter = &splitter;
        // Far to the left, far to the right, then back between the two. Each drag starts where the
        // one before left the bar, so an error in one round would carry into the next.
        for (const int to : {60, 400, 150}) {
            const platform::Rect bar = splitter.GetBarRect(1);
            const platform::Point press{(bar.left + bar.right) / 2, 100};
            platform::Input::MouseDown(splitter, platform::MouseLeft, press);
            for (int step = 1; step <= 4; ++step)
                platform::Input::MouseMove(splitter, platform::Point{press.x + (to - press.x) * step / 4, 100});
            platform::Input::MouseUp(splitter, platform::MouseLeft, platform::Point{to, 100});
            const platform::Rect moved = splitter.GetBarRect(1);
            // The bar has to cover the target, and both panes must touch it without gap or
            // overlap. The bar's exact left edge is not compared, because that depends on its
            // width.
            Assert(96, moved.left <= to && to <= moved.right && left.GetRect().right == moved.left && right.GetRect().left == moved.right,
                   ("dragged to " + std::to_string(to) + ", the bar lies at " + std::to_string(moved.left) + " to "
                    + std::to_string(moved.right) + ", the left pane ends at " + std::to_string(left.GetRect().right)
                    + ", the right one starts at " + std::to_string(right.GetRect().left)).c_str());
        }
        // Switched off before the splitter is destroyed, so a resize during that cannot call back
        // into it.
        left.splitter = nullptr;
        splitter.Destroy();
    }
};

VEK_REGISTER_UTEST(vekTabbedSplitterTest);
