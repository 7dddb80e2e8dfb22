// The command-log dialogs of the machine types inside their view: the columns each shows,
// the rows an interface's entries become, the toolbar buttons each keeps and adds, the keys
// they keep to themselves (Escape in any type's table leaves the page shown), the report-view button's requests and the start-up master reload;
// the view's size and its ownership of the dialog.

#include "../appframework/vekAppFrameworkFixture.h"
#include "OrvaneDlgCommand.h"
#include "OrvaneIPPDlgCommand.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPMillDlgCommand.h"
#include "OrvanePanelsTestKit.h"
#include "vekButton.h"
#include "vekCommandView.h"
#include "vekMessageBox.h"
#include "vekPageToolBar.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include "plFont.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace OrvanePanelsTestKit;

namespace {

// Each title is followed by a bar, the last one too, so a blank heading shows up as "| |" and a
// missing column changes the text.
std::string Headings(vekDlgCommand& dialog)
{
    std::string text;
    for (int i = 0; i < dialog.GetList().GetColumnCount(); ++i)
        text += Str(dialog.GetList().GetHeadingTitle(i)) + "|";
    return text;
}

// Asks for the column count of the given row, because rows need not have equally many texts. The
// bars work as in Headings.
std::string RowText(vekDlgCommand& dialog, int row)
{
    std::string text;
    for (int column = 0; column < dialog.GetList().GetVirtualColumnCount(row); ++column)
        text += Str(dialog.GetList().GetVirtualText(row, column)) + "|";
    return text;
}

// The help ids of the toolbar's controls in order.
std::vector<int> ToolIds(vekDlgCommand& dialog)
{
    // A dialog without a toolbar gives an empty list, which then fails the comparison with the
    // expected ids instead of crashing the test.
    std::vector<int> ids;
    for (int i = 0; dialog.GetToolBar() != nullptr && i < dialog.GetToolBar()->GetCount(); ++i)
        ids.push_back(dialog.GetToolBar()->GetControl(i)->GetHelpID());
    return ids;
}

// Presses a toolbar button and lets the messages this has queued run before returning, so the
// caller can check the outcome at once. If the toolbar or the button is missing nothing is
// clicked, and the caller's next check is the one that fails.
void Click(vekDlgCommand& dialog, int id)
{
    if (vekButton* button = dialog.GetToolBar() != nullptr ? dialog.GetToolBar()->FindButton(id) : nullptr)
        button->Click();
    platform::MessageLoop::PumpPending();
}

} // namespace

class OrvaneCommandLogDialogsTest : public vekUTest
{
public:
    // The message loop is set up before the first window, and message boxes are muted so that none
    // waits for an answer. The configuration is in place before any dialog exists, because the
    // reload checked in CheckIPPDialog takes its file name from there. Each check makes its own
    // dialogs in the one host window and destroys them again.
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekUTestScratchFolder scratch("OrvaneCommandLogDialogsTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        scratch.WriteFile("part7.mst", "master\n");
        m_lastSaved = Str(scratch / "part7.mst");
        const std::string config = "[MasterData]\nLastSaved=" + m_lastSaved + "\n";
        // A named local, so the test configuration stays in force until Run ends and covers all
        // the checks below.
        vekTestConfigFile configFile(scratch, config.c_str());
        vekTestFrame host;
        host.Open(900, 600);

        CheckColumnDialog(host);
        CheckIPPDialog(host);
        CheckGageButtons(host);
        CheckMillDialog(host);
        CheckEscapeInLists(host);
        CheckView(host);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    // The full path of part7.mst as written to the configuration. CheckIPPDialog compares it with
    // the file name the dialog sends to the router.
    std::string m_lastSaved;

    void CheckColumnDialog(vekTestFrame& host)
    {
        OrvaneDlgCommand dialog(&host, vekString("VEKLOGOW60"));
        Assert(10, dialog.CreateModeless(), "the column dialog should be made");
        AssertText(11, vekString(Headings(dialog).c_str()), "No.|Descriptor|X/I|Y/J|Z/K| | |Timestamp|",
                   "the column dialog's headings");
        const std::string longText(300, 'x');
        // Eight texts for the eight columns of check 11. This dialog must not split the 300
        // characters, whereas the IPP dialog breaks a text of that length after 250.
        dialog.AddEntry(Row({"*M*", longText.c_str(), "----", "----", "----", "----", "----", "10:11:12.013"}), 0);
        Assert(12, dialog.GetList().GetVirtualRowCount() == 1, "a padded entry should be one row, however long");
        AssertText(13, vekString(RowText(dialog, 0).c_str()),
                   ("*M*|" + longText + "|----|----|----|----|----|10:11:12.013|").c_str(),
                   "the row should show every column unchanged");
        // A long warning (the Descriptor column) and every other text are shown whole, the
        // Descriptor as far as the values after it (X/I, Y/J, Z/K) stay in view.
        const char* warning = "Warning: the part program /home/operator/orvane/programs/cycle_probe_12.mpf is missing";
        dialog.AddEntry(Row({"*W*", warning, "----", "----", "----", "----", "----", "10:11:12.014"}), 0);
        std::string narrow;
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < dialog.GetList().GetVirtualColumnCount(row); ++i) {
                // Measured in the list's own font and compared with the real column width, so the
                // check follows the font in use and needs no fixed pixel numbers.
                const int needed = dialog.GetList().GetFont().MeasureText(dialog.GetList().GetVirtualText(row, i).GetString()).width;
                const int width = dialog.GetList().GetColumnWidth(i);
                // The Descriptor of a long row is cut where the values after it would leave the view.
                int valuesEnd = 0;
                // The widths of columns 0 to 4 add up to the right edge of Z/K, the last value
                // that has to stay in view.
                for (int column = 0; column <= 4; ++column)
                    valuesEnd += dialog.GetList().GetColumnWidth(column);
                // Being too narrow is excused for the Descriptor alone, and only if it still has
                // 200 pixels and Z/K ends inside the client area. With widths of 40, 420, 60, 60
                // and 60 the edge is at 640: accepted in a client area 700 wide, reported in one
                // 600 wide.
                const bool bounded = i == 1 && width >= 200 && valuesEnd <= dialog.GetList().GetClientRect().right;
                if (width < needed && !bounded)
                    narrow += " column " + std::to_string(i) + " is " + std::to_string(width) + " px for "
                        + std::to_string(needed) + " px of text;";
            }
        }
        // The offending columns are gathered first and reported together with their widths, so one
        // run shows each cut text and not just the first.
        Assert(36, narrow.empty(), ("the log's columns cut their texts:" + narrow).c_str());
        // Offscreen the row is also written out as a line.
        std::FILE* echo = std::tmpfile();
        dialog.GetList().SetEchoStream(echo);
        // Four texts are given here, not eight, and the expected line has just these four with two
        // blanks between them; no empty columns are written out.
        dialog.AddEntry(Row({"*E*", "Alarm 12", "----", "10:11:12.014"}), 0);
        // Detached before the file is read and closed, so that no later entry is written to a
        // closed stream.
        dialog.GetList().SetEchoStream(nullptr);
        std::string echoed(64, '\0');
        // C requires a file position call between writing to a stream and reading from it; rewind
        // does that and also goes back to the start.
        std::rewind(echo);
        // The buffer is cut to the number of bytes read, which drops the zero bytes it was filled
        // with. The expected line has 34 characters, so 64 leave room to notice extra output.
        echoed.resize(std::fread(echoed.data(), 1, echoed.size(), echo));
        std::fclose(echo);
        AssertText(19, vekString(echoed.c_str()), "*E*  Alarm 12  ----  10:11:12.014\n", "the echoed row");
        const std::vector<int> ids = ToolIds(dialog);
        Assert(14, ids == std::vector<int>({vekDlgCommand::ID_CLEAR, vekDlgCommand::ID_SAVE_LOG}),
               "the column dialog keeps Clear and Save and drops Record");
        Assert(15, !dialog.GetSendButton().IsVisible() && !dialog.GetCommandBox().IsVisible(),
               "Send and the command box should be hidden");
        const platform::Rect list = dialog.GetList().GetRect();
        Assert(16, list.left == 10 && list.top == 100, "the list should sit at (10, 100)");

        // None of Tab, Enter and Escape closes the dialog.
        for (int key : {platform::KeyEscape, platform::KeyReturn, platform::KeyTab}) {
            // The key goes to the dialog itself here; CheckEscapeInLists sends it to the table,
            // which has the focus in ordinary use.
            platform::Input::PressKey(dialog, key);
            platform::MessageLoop::PumpPending();
        }
        Assert(17, dialog.IsVisible(), "a swallowed key should leave the dialog shown");

        vekStringArray commands;
        commands.Add(vekString("Home"));
        commands.Add(vekString("ClearAllErrors"));
        dialog.SetCommandList(commands);
        // Blanks are typed although a command list is set, so the empty answer in check 18 shows
        // that the text in the box decides and no listed command is sent in its place.
        dialog.GetCommandBox().SetText(vekString("  "));
        Assert(18, dialog.OnSend().IsEmpty(), "a blank command should not be sent");
        dialog.Destroy();
    }

    void CheckIPPDialog(vekTestFrame& host)
    {
        // Declared before the dialog, which keeps a pointer to it as its event target, so the
        // router is destroyed after the dialog.
        Router router;
        OrvaneIPPDlgCommand dialog(&host, vekString("VEKLOGOW60"));
        dialog.SetEventTarget(&router);
        Assert(20, dialog.CreateModeless(), "the IPP dialog should be made");
        AssertText(21, vekString(Headings(dialog).c_str()), "Status|Tag|Command|Timestamp|", "the IPP dialog's headings");
        Assert(22,
               ToolIds(dialog)
                   == std::vector<int>({vekDlgCommand::ID_CLEAR, vekDlgCommand::ID_SAVE_LOG,
                                        OrvaneIPPDlgCommand::ID_SHOW_REPORT_VIEW}),
               "the IPP dialog's toolbar: Clear, Save, Show Report View");
        AssertText(23, dialog.GetTitleText(), "Command Log", "the IPP dialog's title");

        // A 300-character client line: the first row with kind and tag, the rest continued.
        const std::string line(300, 'y');
        dialog.AddEntry(Row({"Received", "00012", line.c_str(), "10:00:00.000"}), 0);
        // The 300 characters split into 250 and 50. The second row shows "Continued" for the
        // status, a blank tag and the same timestamp, so each row can still be placed in time.
        Assert(24, dialog.GetList().GetVirtualRowCount() == 2, "a 300-character line should take two rows");
        AssertText(25, vekString(RowText(dialog, 0).c_str()), ("Received|00012|" + line.substr(0, 250) + "|10:00:00.000|").c_str(),
                   "the first row of a long line");
        AssertText(26, vekString(RowText(dialog, 1).c_str()), ("Continued| |" + line.substr(250) + "|10:00:00.000|").c_str(),
                   "the continued row of a long line");

        // Show Report View: pressed and released, told to the router with its state.
        Click(dialog, OrvaneIPPDlgCommand::ID_SHOW_REPORT_VIEW);
        Click(dialog, OrvaneIPPDlgCommand::ID_SHOW_REPORT_VIEW);
        // The size is tested first, which protects the indexed requests after it. The button keeps
        // its state between clicks: the first click presses it and reports "true", the second
        // releases it and reports "false".
        Assert(27,
               router.requests.size() == 2 && router.requests[0].code == 161 && router.requests[0].text == "true"
                   && router.requests[1].code == 161 && router.requests[1].text == "false"
                   && router.requests[0].data == nullptr,
               "Show Report View should send 161 with true, then with false");
        // The same code also travels the other way. Here the data is a pointer to a bool, and the
        // button takes over that state instead of toggling.
        bool shown = true;
        Assert(28, dialog.OnEvent(161, &shown) == 0 && dialog.IsReportViewPressed(), "161 with true should press the button");
        shown = false;
        dialog.OnEvent(161, &shown);
        Assert(29, !dialog.IsReportViewPressed(), "161 with false should release the button");

        // The start-up reload: the master of LastSaved, its title by the router's answer.
        router.requests.clear();
        // Code 49 makes the dialog read LastSaved and ask the router, with code 165, to load that
        // file. The earlier requests were cleared, so check 31 sees those of the reload alone.
        Assert(30, dialog.OnEvent(49, nullptr) == 1, "code 49 should answer 1");
        Assert(31, router.requests.size() == 1 && router.requests[0].code == 165 && router.requests[0].data != nullptr,
               "the reload should send 165 with a file name");
        if (router.requests.size() == 1)
            AssertText(32, vekString(router.requests[0].file.c_str()), m_lastSaved.c_str(), "the reload should name LastSaved");
        // The title is made from the file name without folder and extension, so ".../part7.mst"
        // becomes "part7".
        AssertText(33, dialog.GetTitleText(), "Master: part7", "a loaded master should be named in the title");
        // With an answer of 0 the router reports that the load failed. The title still reads
        // "Master: part7" from the first reload, so check 34 also shows that a failed load
        // replaces an older name.
        router.answer = 0;
        dialog.OnEvent(49, nullptr);
        AssertText(34, dialog.GetTitleText(), "Master: Not Set", "a master that did not load should show Not Set");

        // Escape must not hide the log.
        platform::Input::PressKey(dialog, platform::KeyEscape);
        platform::MessageLoop::PumpPending();
        Assert(35, dialog.IsVisible(), "Escape should not close the IPP dialog");
        dialog.Destroy();
    }

    void CheckGageButtons(vekTestFrame& host)
    {
        // No event target is set on this dialog, which is what the click on Compare further down
        // depends on: with nobody to carry out the switch, the button must not show as pressed.
        OrvaneIPPGageDlgCommand dialog(&host, vekString("VEKLOGOW60"));
        Assert(40, dialog.CreateModeless(), "the Gage dialog should be made");
        Assert(41,
               ToolIds(dialog)
                   == std::vector<int>({vekDlgCommand::ID_CLEAR, vekDlgCommand::ID_SAVE_LOG,
                                        OrvaneIPPDlgCommand::ID_SHOW_REPORT_VIEW, OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE,
                                        OrvaneIPPGageDlgCommand::ID_MASTER_MODE, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE,
                                        OrvaneIPPGageDlgCommand::ID_LOAD_MASTER}),
               "the Gage toolbar: Clear, Save, Show Report View, Alignment, Master, Compare, Load Master Data");
        AssertText(42, vekString(Headings(dialog).c_str()), "Status|Tag|Command|Timestamp|", "the Gage dialog's headings");
        // Without a router nothing is switched.
        Click(dialog, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Assert(43, !dialog.IsModePressed(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE),
               "a mode nobody switched should not show pressed");
        dialog.Destroy();
    }

    // Escape (and Enter) pressed in the table of any machine type's log leaves the page shown:
    // the log is a page of the window, not a dialog that Cancel ends.
    void CheckEscapeInLists(vekTestFrame& host)
    {
        // Each row holds a function that makes its dialog, not the dialog itself, so just one log
        // exists at a time and a type that cannot be made does not hold up the others.
        struct EscapeRow
        {
            const char* type;
            std::function<std::unique_ptr<vekDlgCommand>()> make;
        };
        const vekString bitmap("VEKLOGOW60");
        // The functions capture the host and the bitmap name by reference; both live longer than
        // the loop that calls them.
        const EscapeRow rows[] = {
            {"column", [&] { return std::make_unique<OrvaneDlgCommand>(&host, bitmap); }},
            {"IPP", [&] { return std::make_unique<OrvaneIPPDlgCommand>(&host, bitmap); }},
            {"Gage", [&] { return std::make_unique<OrvaneIPPGageDlgCommand>(&host, bitmap); }},
            {"Mill", [&] { return std::make_unique<OrvaneIPPMillDlgCommand>(&host, bitmap); }},
        };
        for (const EscapeRow& row : rows)
        {
            const std::string name = row.type;
            std::unique_ptr<vekDlgCommand> dialog = row.make();
            if (!Assert(12700, dialog->CreateModeless(), (name + ": the log should be made").c_str()))
                continue;
            for (int key : {platform::KeyEscape, platform::KeyReturn})
            {
                // The focus is set anew for each key, since handling the previous one may have
                // moved it. The key must arrive at the table, as it does when an operator has
                // clicked a row.
                dialog->GetList().SetFocus();
                platform::Input::PressKey(dialog->GetList(), key);
                platform::MessageLoop::PumpPending();
                // One check number serves four types and two keys, so the message has to name both
                // to tell the eight cases apart.
                const std::string what = name + (key == platform::KeyEscape ? ": Escape" : ": Enter");
                Assert(12701, dialog->IsVisible() && dialog->GetList().IsVisible(),
                       (what + " in the table should leave the log and its table shown").c_str());
            }
            // The cancel command is also sent directly, so the log has to stay shown even when the
            // command reaches it without a key press.
            dialog->SendMessage(platform::MessageCommand, vekDlgBase::IDCANCEL, 0);
            platform::MessageLoop::PumpPending();
            Assert(12702, dialog->IsVisible(), (name + ": Cancel should not hide the log").c_str());
            dialog->Destroy();
        }
    }

    void CheckMillDialog(vekTestFrame& host)
    {
        OrvaneIPPMillDlgCommand dialog(&host, vekString("VEKLOGOW60"));
        Assert(50, dialog.CreateModeless(), "the Mill log should be made");
        AssertText(51, vekString(Headings(dialog).c_str()), "Status|Tag|Command|Timestamp|", "the Mill log's headings");
        Assert(52,
               ToolIds(dialog)
                   == std::vector<int>({vekDlgCommand::ID_CLEAR, vekDlgCommand::ID_SAVE_LOG,
                                        OrvaneIPPMillDlgCommand::ID_SHOW_REPORT_VIEW, OrvaneIPPMillDlgCommand::ID_LOAD_MASTER}),
               "the Mill toolbar: Clear, Save, Show Report View, Load Master Data");
        // Unlike the column dialog, which hides both controls, this log is also used to send
        // commands.
        Assert(53, dialog.GetSendButton().IsVisible() && dialog.GetSendButton().IsEnabled() && dialog.GetCommandBox().IsEnabled(),
               "the Mill log keeps Send and the command box");
        const platform::Rect list = dialog.GetList().GetRect();
        const platform::Rect send = dialog.GetSendButton().GetRect();
        Assert(54, list.left == 10 && list.top == 73 && send.left == 350 && send.top == 208,
               "the Mill log's list at (10, 73) and Send at (350, 208)");
        vekStringArray commands;
        commands.Add(vekString("EndSession"));
        commands.Add(vekString("StartSession"));
        commands.Add(vekString("Home"));
        dialog.SetCommandList(commands);
        // StartSession is second in the list, so this shows that the log looks for the command by
        // name and does not take the first entry, EndSession.
        AssertText(55, dialog.GetCommandBox().GetSelected(), "StartSession", "the Mill log starts at StartSession");
        // The tag is a single blank, which must stay a column of its own; otherwise the command
        // would move to the left under Tag.
        dialog.AddEntry(Row({"Sent", " ", "G01 X10", "10:00:00.000"}), 0);
        AssertText(56, vekString(RowText(dialog, 0).c_str()), "Sent| |G01 X10|10:00:00.000|", "a Mill row");
        dialog.Destroy();
    }

    void CheckView(vekTestFrame& host)
    {
        auto view = std::make_unique<vekCommandView>();
        view->Create(platform::DialogClassName, "", platform::StyleChild | platform::StyleVisible,
                     platform::Rect{0, 0, 800, 500}, &host);
        // The view is first tried without a dialog: it must give a usable size, survive a layout
        // call and answer an event with 0, as each of these can happen before SetDialog.
        const platform::Size none = view->GetDialogSize();
        Assert(60, none.width == 100 && none.height == 100, "a view without a dialog reports 100 x 100");
        view->LayoutDialog(platform::Size{300, 300});
        Assert(61, view->OnEvent(49, nullptr) == 0, "a view without a dialog answers 0");

        Router router;
        auto dialog = std::make_unique<OrvaneIPPDlgCommand>(view.get(), vekString("VEKLOGOW60"));
        // The view takes over the dialog in the next step, so a plain pointer is kept for the
        // checks. It is valid until view->Destroy() and must not be used after that.
        OrvaneIPPDlgCommand* hosted = dialog.get();
        Assert(62, view->SetDialog(std::move(dialog)) && view->HasDialog() && hosted->IsCreated(),
               "the view should make the dialog");
        Assert(63, hosted->GetParent() == view.get(), "the dialog should be a child of the view");
        const platform::Size size = view->GetDialogSize();
        Assert(64, size.width == view->GetScrollSize().width && size.height == view->GetScrollSize().height
                       && view->GetDialogHeight() == size.height,
               "the scroll size and dialog height should be the dialog's");
        // Set after the dialog was handed over, so the view has to forward the target to a dialog
        // it already has.
        view->SetEventTarget(&router);
        Assert(65, hosted->GetEventTarget() == &router, "the view should pass the event target on");
        // The order of the operands matters: the event has to run before the requests are looked
        // at, and back() needs a list that is not empty.
        Assert(66, view->OnEvent(49, nullptr) == 1 && !router.requests.empty() && router.requests.back().code == 165,
               "the view should pass code 49 to its dialog");
        // The extra 200 and 100 are added to the dialog's own size, so the room is larger than it
        // needs in both directions, whatever that size is. The check covers the width.
        view->LayoutDialog(platform::Size{size.width + 200, size.height + 100});
        Assert(67, hosted->GetClientRect().Width() == size.width + 200, "a larger view should widen the dialog");
        view->Destroy();
        Assert(68, !view->HasDialog(), "destroying the view should delete its dialog");
    }
};

VEK_REGISTER_UTEST(OrvaneCommandLogDialogsTest);
