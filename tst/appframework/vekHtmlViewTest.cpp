// The report view over real local files: NavigateAndWait with "file:" URLs, the listener's
// veto (which ends the wait), Backspace refused while a document is shown, pages that are not
// local files never fetched, the document read back with its style sheets (imports first),
// saving without css3-container elements, text size, navigation state; and the host
// handler's menu, key and help rules as tables.

#include "vekAppFrameworkFixture.h"
#include "vekFileUtils.h"
#include "vekHtmlNavigationListener.h"
#include "vekHtmlView.h"
#include "vekIDocHostUIHandler.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Keeps each URL it is asked about, refused ones included, and vetoes those that contain the text
// in refused.
class RecordingListener : public vekHtmlNavigationListener
{
public:
    std::vector<std::string> urls;
    std::string refused;
    int OnBeforeNavigate(const vekString& url) override
    {
        urls.push_back(Str(url));
        // An answer of 1 refuses the navigation and 0 lets it go on. The empty test must come
        // first: find with an empty string matches at position 0, so without it an unset refused
        // would veto every URL.
        return !refused.empty() && Str(url).find(refused) != std::string::npos ? 1 : 0;
    }
};

// A main window that counts the help requests reaching it and keeps the last one. Other messages
// go on to vekTestFrame.
class HelpFrame : public vekTestFrame
{
public:
    int helps = 0;
    vekIDocHostUIHandler::HelpInfo last;

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        if (message == vekIDocHostUIHandler::MESSAGE_HELP) {
            ++helps;
            // The request is copied because lParam merely points at the sender's object; the test
            // reads last after the call has returned.
            last = *reinterpret_cast<const vekIDocHostUIHandler::HelpInfo*>(lParam);
            return 1;
        }
        return vekTestFrame::OnMessage(message, wParam, lParam);
    }
};

// Counts the navigations that Backspace asks for.
class WatchedView : public vekHtmlView
{
public:
    int backspaceAsks = 0;

protected:
    bool OnBeforeNavigate(const std::string& url) override
    {
        // The count is taken before the base class decides, so a navigation that is then refused
        // is counted as well. The base class's answer is returned unchanged, so watching does not
        // alter the behaviour under test.
        if (IsBackspaceDown())
            ++backspaceAsks;
        return vekHtmlView::OnBeforeNavigate(url);
    }
};

// Remembers the kind of place of each right click.
class MenuView : public vekHtmlView
{
public:
    std::vector<int> kinds;

protected:
    bool OnBrowserContextMenu(int kind) override
    {
        // The kind is noted first and the decision left to the base class, so the menu rules of
        // vekHtmlView still apply.
        kinds.push_back(kind);
        return vekHtmlView::OnBrowserContextMenu(kind);
    }
};

// The state callback is a plain function without a context argument, so its calls are gathered in
// a global. TestNavigation clears it before use.
std::vector<std::pair<int, int>> g_states;

void RecordState(int command, int enabled)
{
    g_states.emplace_back(command, enabled);
}

} // namespace

// Run writes the shared pages into a scratch folder, then calls the Test methods one after
// another. Each of them makes its own frame and view, so no page, selection or text size carries
// over between them; they share the folder through m_scratch, and pages needed by one test alone
// are written there by that test. The assertion numbers are grouped by test, which tells where a
// failure comes from.
class vekHtmlViewTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekHtmlViewTest");
        // Without a folder there are no pages to show, so Run ends before any test can use
        // m_scratch.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The folder is a local of Run, so the pointer is good only while Run is on the stack; it
        // must be set before the first test.
        m_scratch = &scratch;
        scratch.WriteFile("extra.css", "p.extra { color: red; }");
        // One page serves several tests: the import for the style sheet order, the link for the
        // navigation, and the container followed by one more paragraph to show that stripping
        // stops at the right place.
        scratch.WriteFile("a.html", "<!DOCTYPE html>\n<html><head><style type=\"text/css\">@import url(\"extra.css\");\n"
                                    "body { margin: 0; }</style></head><body><p>Report A</p><a href=\"b.html\">B</a>"
                                    "<css3-container id=\"pie\"><p>box</p></css3-container><p>after</p></body></html>");
        scratch.WriteFile("b.html", "<html><body><p>Report B</p></body></html>");
        // A page that links its sheet, which lies in a folder of its own and imports a sibling.
        MakeDir((std::string(scratch.GetPath().GetString()) + "/css").c_str());
        scratch.WriteFile("css/base.css", "td { padding: 1px; }");
        scratch.WriteFile("css/report.css", "@import \"base.css\";\ntable { width: 100%; }");
        // The capitals in LINK, Rel and Stylesheet check that case is ignored. The icon link
        // points at an existing file, b.html, so if rel were not looked at, its text would turn up
        // among the style sheets.
        scratch.WriteFile("c.html", "<html><head><LINK Rel=\"Stylesheet\" type=\"text/css\" href=\"css/report.css\">"
                                    "<link rel=\"icon\" href=\"b.html\"><style>p { margin: 0; }</style></head>"
                                    "<body><table><tr><td>1</td></tr></table></body></html>");
        TestNavigation();
        TestStripping();
        TestHostHandler();
        TestViewOperations();
        TestContextMenus();
        TestNarrowTable();
        TestPagedTable();
        TestTimersWhileReading();
        return HasPassed();
    }

private:
    // Not owned. Null until Run sets it, and read by PathOf and by the tests that write or read
    // files.
    vekUTestScratchFolder* m_scratch = nullptr;

    // A report table wider than a narrow pane: every number and heading stays on one line,
    // and the pane scrolls sideways to the rest of the table.
    void TestNarrowTable()
    {
        // Two headings contain a space and one number starts with a minus sign, places where a
        // line could be broken if wrapping were allowed.
        m_scratch->WriteFile("wide.html",
                             "<html><body><h3>Compared Points</h3><table border=\"1\"><tr><th>Point</th><th>Nominal X</th>"
                             "<th>Temperature mK</th><th>Deviation</th></tr><tr><td>P1</td><td>10.000</td><td>1234.5678</td>"
                             "<td>-0.0123</td></tr></table></body></html>");
        vekTestFrame frame;
        frame.Open();
        vekHtmlView view;
        // The pane has to stay narrower than the unbroken table; at a generous width the checks on
        // single lines would pass even if the cells could wrap.
        const int width = 160;
        Assert(80, view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, width, 200}, &frame, 104),
               "the view was not made");
        Assert(81, view.NavigateAndWait(vekString(("file:" + PathOf("wide.html")).c_str())) == 0, "the wide report was not shown");
        platform::MessageLoop::PumpPending();
        // Headings and numbers are both tried, as th and td cells could be laid out by different
        // rules.
        for (const char* text : {"Nominal X", "Temperature mK", "10.000", "1234.5678", "-0.0123"}) {
            const int lines = view.GetLinesOf(text);
            Assert(82, lines == 1,
                   (std::string("\"") + text + "\" is laid out on " + std::to_string(lines) + " lines in a pane "
                    + std::to_string(width) + " px wide").c_str());
        }
        // Both halves are needed: the first shows that the content really is wider than 160 px,
        // the second that the user can reach the part that sticks out.
        Assert(83, view.GetContentWidth() > width && view.IsScrollableSideways(),
               ("a table wider than the pane should scroll sideways: laid out " + std::to_string(view.GetContentWidth())
                + " px wide in " + std::to_string(width) + " px").c_str());
        view.Destroy();
    }

    // A long table is laid out a page of rows at a time: its first page holds the heading and
    // the first 159 rows only (480 cells with the heading), with the links to the others; laying
    // out more at once held the loop, and with it the proxy's clients, for a second and more on
    // a report of 100,000 points.
    void TestPagedTable()
    {
        std::string rows;
        for (int row = 1; row <= 1000; ++row)
        {
            // The longest row, number 1000, takes 57 characters and the closing zero, so 96 bytes
            // are enough. The label is padded to four digits so that searching for R0001 cannot
            // match another row's label.
            char cells[96];
            std::snprintf(cells, sizeof cells, "<tr><td>R%04d</td><td>%d.0000</td><td>0.0000</td></tr>\n", row, row);
            rows += cells;
        }
        // The heading is an ordinary row of td cells marked by its class, not th cells, and still
        // must not be counted as one of the 1000 rows.
        m_scratch->WriteFile("long.html",
                             ("<html><body><table border=\"1\"><tr class=\"head2\"><td>Point</td><td>Nominal X</td>"
                              "<td>Nominal Y</td></tr>\n" +
                              rows + "</table></body></html>")
                                 .c_str());
        vekTestFrame frame;
        frame.Open();
        vekHtmlView view;
        Assert(84,
               view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 400, 300}, &frame, 105),
               "the view was not made");
        Assert(84, view.NavigateAndWait(vekString(("file:" + PathOf("long.html")).c_str())) == 0,
               "the long table was not shown");
        const std::string shown = view.GetDocumentText();
        // With three cells a row, 159 rows and the heading make 160 x 3 = 480 cells. Six full
        // pages hold 954 of the 1000 rows, so a seventh takes the last 46. R0159 and R0160 are the
        // two sides of the first page break.
        Assert(85,
               shown.find("Rows 1 to 159 of 1000 (page 1 of 7)") != std::string::npos &&
                   shown.find("R0001") != std::string::npos && shown.find("R0159") != std::string::npos &&
                   shown.find("R0160") == std::string::npos && shown.find("Nominal X") != std::string::npos,
               ("the first page should hold the heading and rows 1 to 159 only: " + shown.substr(0, 400)).c_str());
        view.Destroy();
    }

    // The proxy's clients are served on the loop's timers too: while NavigateAndWait waits for
    // a large page to be read, a timer that comes due runs before the page is shown.
    void TestTimersWhileReading()
    {
        // Notes that its timer ran. Killing the timer in the first call makes it fire once, which
        // is enough for the flag.
        class TimedFrame : public vekTestFrame
        {
        public:
            bool ticked = false;

        protected:
            void OnTimer(int id) override
            {
                ticked = true;
                KillTimer(id);
            }
        };
        // Looks at the frame's flag at the moment the document is complete. Checking after
        // NavigateAndWait would be too late, as a timer that ran after the page was shown would
        // look the same.
        class TimerWatchingView : public vekHtmlView
        {
        public:
            const TimedFrame* frame = nullptr;
            bool tickedBeforeShown = false;

        protected:
            void OnDocumentComplete(const std::string& url) override
            {
                // The flag is read before the base class does its own work for the completed
                // document, so a tick during that work is not counted.
                tickedBeforeShown = frame != nullptr && frame->ticked;
                vekHtmlView::OnDocumentComplete(url);
            }
        };
        // Some 30 MB of table rows: reading them and finding the rows takes a while.
        std::string rows;
        // A row takes at most 85 bytes, so 300,000 rows need at most 25.5 million; with the space
        // reserved up front the string does not have to grow and copy itself in the loop.
        rows.reserve(31000000);
        for (int row = 1; row <= 300000; ++row)
            rows += "<tr><td>" + std::to_string(row) +
                    "</td><td>0.0000</td><td>0.0000</td><td>0.0000</td><td>1.0000</td></tr>\n";
        m_scratch->WriteFile("large.html",
                             ("<html><body><table border=\"1\">" + rows + "</table></body></html>").c_str());
        rows.clear();
        TimedFrame frame;
        frame.Open();
        TimerWatchingView view;
        // Set before the view is created and navigated, so the frame is known whenever a document
        // completes.
        view.frame = &frame;
        Assert(86,
               view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 400, 300}, &frame, 106),
               "the view was not made");
        // Nothing in this method pumps messages between here and NavigateAndWait, so the tick is
        // left to the wait itself.
        Assert(86, frame.SetTimer(7, 1), "the frame's timer was not started");
        view.NavigateAndWait(vekString(("file:" + PathOf("large.html")).c_str()));
        Assert(87, view.tickedBeforeShown,
               "a timer due while the view read the page should have run before it was shown");
        view.Destroy();
    }

    // Gives the full path of a file in the scratch folder, without a "file:" prefix, so callers
    // add the prefix where they want to test it.
    std::string PathOf(const char* name) const { return Str(*m_scratch / name); }

    // Leads one view through a chain of pages. Each step starts from the page and the recorded
    // URLs the step before left behind, so the steps cannot be reordered freely.
    void TestNavigation()
    {
        HelpFrame frame;
        frame.Open();
        WatchedView view;
        Assert(2, view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 400, 300}, &frame, 101),
               "the view was not made");
        RecordingListener listener;
        view.SetNavigationListener(&listener);
        // The callback belongs to the class and not to this view, so it has to be taken back at
        // the end of the test.
        vekHtmlView::SetNavigationStateCallback(&RecordState);
        g_states.clear();

        Assert(3, view.NavigateAndWait(vekString(("file:" + PathOf("a.html")).c_str())) == 0 && view.IsDocumentComplete(),
               "NavigateAndWait should return with the document complete");
        // The listener must be asked exactly once, and what it sees has already lost the "file:"
        // prefix.
        Assert(4, listener.urls.size() == 1 && listener.urls[0] == PathOf("a.html"),
               "a file: URL should be navigated as the bare path");
        Assert(5, view.GetLocation() == PathOf("a.html") && view.GetReadyState() == platform::HtmlView::READY_COMPLETE,
               "the view should show the file, ready");
        const std::string html = Str(view.GetDocumentHtml());
        // The text must begin with the html tag, so the doctype that a.html starts with is not
        // part of it. The last 7 characters are compared because the closing tag is 7 long.
        Assert(6, html.find("<html>") == 0 && html.find("Report A") != std::string::npos
                      && html.compare(html.size() - 7, 7, "</html>") == 0,
               ("the document's html element should be read back: " + html).c_str());
        // The text of extra.css comes before the style element that imports it, and the import
        // rule itself stays in that element's text.
        AssertText(7, view.GetStyleSheets(),
                   "<style type=\"text/css\">p.extra { color: red; }</style><style type=\"text/css\">@import "
                   "url(\"extra.css\");\nbody { margin: 0; }</style>",
                   "the style sheets, the imported one first");

        // Here the path is given without a prefix, which must work as well as the "file:" form.
        view.NavigateAndWait(vekString(PathOf("b.html").c_str()));
        Assert(8, view.GetLocation() == PathOf("b.html"), "the second report should be shown");
        bool backOn = false;
        // The callback reports other commands and states too, so one call with command 2 and state
        // 1 anywhere in the list is enough.
        for (const auto& state : g_states)
            backOn = backOn || (state.first == 2 && state.second == 1);
        Assert(9, backOn, "going to a second page should tell the callback that back is available");

        const std::size_t asked = listener.urls.size();
        platform::Input::PressKey(view, platform::KeyBack);
        platform::MessageLoop::PumpPending();
        // This proves that the key arrived and led to a navigation request. Without it the next
        // check would pass just as well if the key had been lost.
        Assert(10, view.backspaceAsks == 1, "Backspace should ask to go back a page");
        // The request is turned down before the listener is consulted, so the number of recorded
        // URLs must not have changed.
        Assert(10, view.GetLocation() == PathOf("b.html") && listener.urls.size() == asked,
               "Backspace on a complete document should neither go back nor ask the listener");

        // The view stands on b.html, so a refused step to a.html can be told from one that was
        // carried out by the location alone.
        listener.refused = "a.html";
        view.NavigateAndWait(vekString(PathOf("a.html").c_str()));
        Assert(11, view.IsDocumentComplete() && view.GetLocation() == PathOf("b.html"),
               "a navigation the listener refuses should end the wait and keep the page");
        // The next steps load a.html again under its capital prefix, which the veto would still
        // match.
        listener.refused.clear();

        view.NavigateAndWait(vekString(PathOf("c.html").c_str()));
        // Four things show here: base.css is found beside report.css and not beside the page, an
        // imported sheet precedes its importer, the icon link adds nothing, and the page's own
        // style element comes last.
        AssertText(17, view.GetStyleSheets(),
                   "<style type=\"text/css\">td { padding: 1px; }</style><style type=\"text/css\">@import "
                   "\"base.css\";\ntable { width: 100%; }</style><style type=\"text/css\">p { margin: 0; }</style>",
                   "a linked sheet (relative to the page, its imports relative to the sheet) and the style element, "
                   "in document order");

        // In contrast to the lower-case prefix in the first step, which is removed, this one must
        // reach the listener unchanged.
        const std::string capital = "FILE:" + PathOf("a.html");
        view.NavigateAndWait(vekString(capital.c_str()));
        Assert(12, !listener.urls.empty() && listener.urls.back() == capital, "FILE: in capitals should keep its prefix");

        // The view answers with a page of its own, so the wait ends in the normal way with a
        // complete document. The address is the local machine, so the test does not depend on a
        // network.
        view.NavigateAndWait(vekString("http://127.0.0.1:9/report.html"));
        Assert(13, view.IsDocumentComplete() && view.GetDocumentSource().find("only local files are shown") != std::string::npos,
               "a page that is not a local file should not be fetched; the view says so");
        view.NavigateAndWait(vekString(PathOf("missing.html").c_str()));
        Assert(14, view.IsDocumentComplete() && view.GetDocumentSource().find("cannot be read") != std::string::npos,
               "a missing file should end the wait with a page saying so");
        Assert(15, view.ShowBlankPage() == 0 && view.GetLocation() == "about:blank", "the blank page");
        AssertText(16, view.GetDocumentHtml(), "<html></html>", "the blank page's document");
        // Left in place, the callback would go on recording for the views of the tests that
        // follow.
        vekHtmlView::SetNavigationStateCallback(nullptr);
        view.Destroy();
        frame.Destroy();
    }

    // Checks the text function on its own with a table first, then the saving that has to give the
    // same result in a file.
    void TestStripping()
    {
        struct Case
        {
            const char* html;
            const char* stripped;
        };
        // The second row has two containers: each must end at its own closing tag, as running on
        // to the last one would give 13 instead of 123. In the fourth row the closing tag is
        // missing, and the text must stay whole rather than lose everything after the opening tag.
        const Case cases[] = {
            {"<p>a</p><css3-container id=\"x\" style=\"y\"><b>box</b></css3-container><p>after</p>", "<p>a</p><p>after</p>"},
            {"1<css3-container a=\"1\"></css3-container>2<css3-container b=\"2\">x</css3-container>3", "123"},
            {"<css3-container>inner</css3-container>tail", "tail"},
            {"head<css3-container id=\"open\">never closed", "head<css3-container id=\"open\">never closed"},
            {"no container", "no container"},
        };
        // The input doubles as the failure message, so a failing row names itself.
        for (const Case& c : cases)
            AssertText(20, vekHtmlView::StripCss3Containers(vekString(c.html)), c.stripped, c.html);

        vekTestFrame frame;
        frame.Open();
        vekHtmlView view;
        view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 300, 200}, &frame, 102);
        view.NavigateAndWait(vekString(PathOf("a.html").c_str()));
        // The file exists beforehand with other text, so the check for "old content" shows that
        // saving replaces a file and does not append to it.
        m_scratch->WriteFile("saved.html", "old content that must go");
        Assert(21, view.SaveDocumentStripped(*m_scratch / "saved.html"), "the stripped document should be saved");
        const std::string saved = Str(m_scratch->ReadFile("saved.html"));
        // The doctype has 15 characters and the html tag 6, hence 21. They must follow each other
        // directly, although a.html has a line break between them. The last paragraph stands
        // behind the container, so finding it shows that the rest of the page survived.
        Assert(22, saved.compare(0, 21, "<!DOCTYPE html><html>") == 0 && saved.find("css3-container") == std::string::npos
                       && saved.find("<p>after</p>") != std::string::npos && saved.find("old content") == std::string::npos,
               ("the saved file: " + saved).c_str());
        view.Destroy();
        // This view is never created or navigated; saving must still succeed.
        vekHtmlView empty;
        Assert(23, empty.SaveDocumentStripped(*m_scratch / "empty.html")
                       && Str(m_scratch->ReadFile("empty.html")) == "<!DOCTYPE html>",
               "without a document the file holds only the doctype");
        frame.Destroy();
    }

    // Asks the handler directly, without a browser, since its answers depend on the masks and the
    // values passed in. The view made later serves as the window of the help request and as a view
    // without a document.
    void TestHostHandler()
    {
        vekIDocHostUIHandler handler;
        struct MenuCase
        {
            int mask;
            int menu;
            int32_t result;
        };
        // Each of three menus hangs on a mask bit of its own: menu 0 on bit 1, menu 5 on bit 2,
        // menu 1 on bit 4. So mask 2 gives 1 for menu 5 and 0 for menu 1. Menus 2, 3, 4, 6, 8 and
        // 10 give 0 even with all three bits set, while menu 9 gives 1 with none.
        const MenuCase menus[] = {
            {7, 0, 1}, {7, 1, 1}, {7, 5, 1}, {7, 4, 0}, {7, 2, 0}, {7, 3, 0}, {7, 6, 0}, {7, 8, 0}, {7, 10, 0},
            {7, 7, 1}, {0, 9, 1}, {0, 0, 0}, {2, 5, 1}, {2, 1, 0}, {4, 1, 1}, {4, 5, 0}, {1, 0, 1},
        };
        for (const MenuCase& c : menus) {
            // Mode -1 replaces the whole mask, so no bits are left over from the row before.
            handler.SetContextMenuFlags(c.mask, -1);
            const std::string message = "menu " + std::to_string(c.menu) + " with mask " + std::to_string(c.mask);
            Assert(30, handler.ShowContextMenu(c.menu) == c.result, message.c_str());
        }
        handler.SetContextMenuFlags(7, -1);
        // The mask goes from 7 to 5 and with the next call back to 7: modes 0 and 1 touch just the
        // bits they are given.
        handler.SetContextMenuFlags(2, 0);
        Assert(31, handler.GetContextMenuFlags() == 5, "mode 0 should clear the bits");
        handler.SetContextMenuFlags(2, 1);
        Assert(32, handler.GetContextMenuFlags() == 7, "a positive mode should set the bits");

        struct KeyCase
        {
            int mask;
            uint32_t message;
            int key;
            bool f5Down;
            int32_t result;
        };
        // The two mask bits cover opposite keys: with 0x400 the key 'A' gives 1 and 0x0D gives 0,
        // with 0x200 it is the other way round, and 0x600 gives 1 for both. A set f5Down turns the
        // 1 for 'A' under 0x400 into 0, whatever key the message itself names. Message 0x101 with
        // key 0x0D gives 1 where 0x100 gives 0. The last row takes a key code above 255, which
        // must get an answer too.
        const KeyCase keys[] = {
            {0x400, 0x100, 'A', false, 1},   {0x400, 0x100, 0x08, false, 1},  {0x400, 0x100, 0x09, false, 1},
            {0x400, 0x100, 0x25, false, 1},  {0x400, 0x100, 0x0D, false, 0},  {0x400, 0x100, 0x1B, false, 0},
            {0x400, 0x100, 0x74, true, 0},   {0x400, 0x100, 'A', true, 0},    {0x400, 0x104, 'A', false, 0},
            {0x400, 0x100, 0x90, false, 0},  {0x400, 0x100, 0xC0, false, 1},  {0x400, 0x101, 0x0D, false, 1},
            {0x200, 0x100, 'A', false, 0},   {0x200, 0x100, 0x0D, false, 1},  {0x200, 0x104, 'A', false, 1},
            {0x600, 0x100, 0x0D, false, 1},  {0x600, 0x104, 'A', false, 1},   {0x600, 0x100, 0x74, true, 1},
            {0x400, 0x100, 300, false, 1},
        };
        for (const KeyCase& c : keys) {
            handler.SetAcceleratorFlags(c.mask, -1);
            vekIDocHostUIHandler::KeyMessage key;
            key.message = c.message;
            key.key = c.key;
            // The state of F5 travels in the message, so the table can set it without a key being
            // held down.
            key.f5Down = c.f5Down;
            const std::string message = "key " + std::to_string(c.key) + " message " + std::to_string(c.message) + " mask "
                + std::to_string(c.mask) + (c.f5Down ? " with F5 down" : "");
            Assert(33, handler.TranslateAccelerator(key) == c.result, message.c_str());
        }

        HelpFrame frame;
        frame.Open();
        vekHtmlView view;
        view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 300, 200}, &frame, 103);
        // The second mask lets the keys of the table through, so this round shows that F1 is kept
        // from the browser even then.
        for (int mask : {0x400, 0x600}) {
            handler.SetAcceleratorFlags(mask, -1);
            // A new message for each round, as the repeat flag is set on it further down.
            vekIDocHostUIHandler::KeyMessage f1;
            f1.message = 0x100;
            f1.key = 0x70;
            // The request starts from the view, yet it is the frame around it that has to receive
            // it.
            f1.window = &view;
            const int before = frame.helps;
            Assert(34, handler.TranslateAccelerator(f1) == 0 && frame.helps == before + 1,
                   "F1 should go to the main window as a help request and not to the browser");
            Assert(35, frame.last.size == 28 && frame.last.contextType == 1 && frame.last.controlId == 0xE900
                           && frame.last.item == &view,
                   "the help request should name the view's window");
            // Holding the key down must not open help again and again: the count stays at the one
            // request made above.
            f1.repeat = true;
            Assert(36, handler.TranslateAccelerator(f1) == 1 && frame.helps == before + 1,
                   "an auto-repeated F1 is no help request");
        }
        uint32_t flags = 0;
        // Starts at a value other than the expected 0, so the check shows that GetHostInfo really
        // writes it.
        int doubleClick = 5;
        handler.SetContextMenuFlags(0, -1);
        Assert(37, handler.GetHostInfo(flags, doubleClick) == 0 && flags == 0x40002 && doubleClick == 0,
               "without context menus the help menu is disabled too");
        vekIDocHostUIHandler* out = nullptr;
        // The count of 1 is the reference this query has just added; the Release further down
        // gives it back.
        Assert(38, handler.QueryInterface("IDocHostUIHandler", &out) == 0 && out == &handler && handler.GetRefCount() == 1,
               "the handler answers its own interface with a reference");
        // The pointer still holds the handler from the query before, so finding it null shows that
        // a refusal clears it.
        Assert(39, handler.QueryInterface("IDispatch", &out) == vekIDocHostUIHandler::RESULT_NO_INTERFACE && out == nullptr,
               "other interfaces are refused");
        // Reaching 0 also shows that the refused query added no reference.
        Assert(40, handler.Release() == 0, "Release answers the new count");
        // This view was created but never navigated, so it has no document to attach to.
        Assert(41, !handler.Attach(&view, true), "a view without a document takes no handler");
        view.Destroy();
        frame.Destroy();
    }

    void TestContextMenus()
    {
        // Without a margin the link begins in the top left corner, where the point 20, 8 falls on
        // its letters; the paragraphs lie below it.
        m_scratch->WriteFile("menu.html", "<html><body style=\"margin:0\"><a href=\"b.html\">LINKLINKLINKLINK</a>"
                                          "<p>plain text plain text plain text</p><p>more plain text</p></body></html>");
        vekTestFrame frame;
        frame.Open();
        MenuView view;
        view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 400, 300}, &frame, 105);
        view.NavigateAndWait(vekString(PathOf("menu.html").c_str()));
        platform::MessageLoop::PumpPending();
        struct Case
        {
            bool selectAll;
            platform::Point point;
            int kind;
            bool shown;
            const char* what;
        };
        // The second and third rows click the same point, so the selection alone makes the
        // difference. Selecting all comes last because the rows share one view and the selection
        // would remain for a row after it.
        const Case cases[] = {
            {false, platform::Point{20, 8}, platform::HtmlView::MENU_ANCHOR, true, "a link"},
            {false, platform::Point{20, 60}, platform::HtmlView::MENU_DEFAULT, true, "plain text"},
            {true, platform::Point{20, 60}, platform::HtmlView::MENU_TEXT_SELECTION, false, "selected text"},
        };
        for (const Case& c : cases) {
            if (c.selectAll)
                view.SelectAll();
            // The view keeps a running total of its menus, so each row compares with the total
            // before its own click.
            const int shownBefore = view.GetContextMenusShown();
            view.kinds.clear();
            platform::Input::ContextMenu(view, c.point);
            const std::string message = std::string("a right click on ") + c.what;
            // The size is tested before the first element is read, as a click that was not
            // reported leaves the list empty.
            Assert(60, view.kinds.size() == 1 && view.kinds[0] == c.kind,
                   (message + " should be seen as kind " + std::to_string(c.kind) + ", was "
                    + (view.kinds.empty() ? std::string("none") : std::to_string(view.kinds[0]))).c_str());
            // Comparing the two truth values covers both directions: a menu that should appear and
            // did not, and one that appeared though it should not.
            Assert(61, (view.GetContextMenusShown() == shownBefore + 1) == c.shown,
                   (message + (c.shown ? " should show the browser's menu" : " should show no menu")).c_str());
        }
        view.Destroy();
        frame.Destroy();
    }

    // Runs through the view's smaller operations on one view. The text size is tried before a page
    // is loaded, the rest with b.html shown.
    void TestViewOperations()
    {
        vekTestFrame frame;
        frame.Open();
        vekHtmlView view;
        view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 300, 200}, &frame, 104);
        Assert(50, view.GetTextSize() == 2, "a new view has the medium text size");
        // Sizes run from 0 to 4, so 7 must be cut down to 4 rather than refused or stored as it
        // is.
        view.SetTextSize(7);
        Assert(51, view.IsTextLargest(), "a size above 4 is the largest");
        view.SetTextSmallest();
        Assert(52, view.IsTextSmallest() && view.GetTextSize() == 0, "the smallest text size");
        view.NavigateAndWait(vekString(PathOf("b.html").c_str()));
        // The counterpart to the refused Attach in TestHostHandler: once there is a document, the
        // view's own handler is attached without further calls.
        Assert(53, view.GetHostHandler().IsAttached(), "a shown document gets the host handler");
        // Loading a page must not select anything; otherwise the check after SelectAll would prove
        // nothing.
        Assert(54, !view.HasSelection(), "nothing selected yet");
        view.SelectAll();
        Assert(55, view.HasSelection() && Str(view.GetSelectedHtml()).find("Report B") != std::string::npos,
               "after selecting all the selection's HTML holds the text");
        // The whole file is compared, so an added doctype, as SaveDocumentStripped writes it,
        // would fail here.
        Assert(56, view.SaveAs(*m_scratch / "copy.html", false)
                       && Str(m_scratch->ReadFile("copy.html")) == "<html><body><p>Report B</p></body></html>",
               "SaveAs writes the document as loaded");
        Assert(57, vekHtmlViewBase::CreateUrlShortcut(*m_scratch / "report.url", vekString("file:///tmp/r.html"),
                                                      vekString("Report"), vekString("/tmp/i.ico"), 2),
               "the shortcut should be written");
        const std::string shortcut = Str(m_scratch->ReadFile("report.url"));
        // A result of 0 from find means that the section line opens the file. The line ends must
        // be a carriage return and a line feed, and the icon index is the 2 passed above.
        Assert(58, shortcut.find("[InternetShortcut]\r\nURL=file:///tmp/r.html\r\n") == 0
                       && shortcut.find("IconIndex=2") != std::string::npos,
               ("the shortcut file: " + shortcut).c_str());
        // The class-wide offline state and the view's own property are separate: the first is on
        // while the second stays off.
        Assert(59, vekHtmlViewBase::IsGlobalOffline() && !view.GetOffline(), "the report view keeps its offline property");
        view.Destroy();
        frame.Destroy();
    }
};

VEK_REGISTER_UTEST(vekHtmlViewTest);
