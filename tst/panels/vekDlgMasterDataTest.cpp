// The master-data dialog run modally and worked as an operator would: the masters of the
// master folder and, in load mode, the recent masters that still exist and are not listed
// already; a row clicked is the choice; browsing in load mode remembers a master once; save
// mode's Cancel names the default master and says so, while Escape backs out naming none; Return
// presses the button that has the keyboard; OK on an existing master asks first,
// and No keeps the dialog open. A configured master folder that is not there is made, private
// to the user.

#include "vekDlgMasterData.h"
#include "../appframework/vekAppFrameworkFixture.h"
#include "../vekLayoutCheck.h"
#include "vekButton.h"
#include "vekConfig.h"
#include "vekDlgFile.h"
#include "vekMessageBox.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Answers the message boxes and the file dialog as told, and records them.
class MasterDialog : public vekDlgMasterData
{
public:
    MasterDialog(int mode, const char* title)
        : vekDlgMasterData(nullptr, MakeRequest(mode, title))
    {
    }
    std::vector<std::string> messages;
    int messageAnswer = vekMessageBox::IDYES;
    vekString browseAnswer;

    static vekDlgTemplate MakeRequest(int mode, const char* title)
    {
        vekDlgTemplate request(vekString("BRANTELPROBEPARTS"), vekString(title));
        request.SetMode(mode);
        request.SetText(vekString("MasterData"));
        return request;
    }

protected:
    int ShowMessage(const vekString& text, uint32_t) override
    {
        messages.push_back(Str(text));
        return messageAnswer;
    }
    bool AskFile(vekString& path) override
    {
        path = browseAnswer;
        return !path.IsEmpty();
    }
};

std::vector<std::string> Rows(vekListCtrl& list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemText(row, 0));
    return rows;
}

// Clicks the row of the list that shows the text; false when none does.
bool ClickRow(vekListCtrl& list, const std::string& text)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        platform::Rect cell;
        if (list.GetItemText(row, 0) == text && list.GetCellRect(row, 0, cell)) {
            platform::Input::Click(list, platform::MouseLeft,
                                   platform::Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            platform::MessageLoop::PumpPending();
            return true;
        }
    }
    return false;
}

} // namespace

class vekDlgMasterDataTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekUTestScratchFolder scratch("vekDlgMasterDataTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        scratch.MakeFolder("masters");
        scratch.MakeFolder("elsewhere");
        scratch.WriteFile("masters/a.mst", "a\n");
        scratch.WriteFile("masters/b.MST", "b\n");
        scratch.WriteFile("masters/notes.txt", "n\n");
        scratch.WriteFile("elsewhere/c.mst", "c\n");
        m_masters = Str(scratch / "masters");
        m_elsewhere = Str(scratch / "elsewhere/c.mst");
        // Recent masters: one that exists elsewhere, one deleted, one repeating a folder master
        // in another letter case.
        const std::string config = "[MasterData]\nDefaultPath=" + m_masters + "\n[MasterNames]\nCount=3\nmaster1="
                                   + m_elsewhere + "\nmaster2=" + Str(scratch / "gone.mst") + "\nmaster3="
                                   + m_masters + "/A.mst\n";
        vekTestConfigFile configFile(scratch, config.c_str());

        CheckLoadList();
        CheckTypedName();
        CheckNamesAsRead();
        CheckReasonShownWhole();
        CheckBrowseStart();
        CheckBrowseRemembersOnce();
        CheckSaveCancel();
        CheckSaveEscape();
        CheckReturnOnButton();
        CheckSaveOverwrite();
        CheckUncarriedName();
        CheckRelativeFolder(scratch);
        CheckMissingFolder(scratch);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    std::string m_masters;
    std::string m_elsewhere;
    vekTestDriver m_driver;

    // Runs the dialog modally with the action done inside its loop; answers the dialog's answer.
    int RunWith(MasterDialog& dialog, std::function<void()> action)
    {
        m_driver.Start([&dialog, action] {
            action();
            // Whatever the action did, the dialog must end for the test to go on.
            if (dialog.IsCreated() && dialog.IsModal() && dialog.IsVisible())
                dialog.EndDialog(-2);
        });
        return dialog.DoModal();
    }

    // A name typed into the file field, as an operator types it: a valid one enables OK and
    // is the choice (without a folder, in the master folder); a master to load that is not
    // there, or an empty field, leaves OK disabled.
    void CheckTypedName()
    {
        struct Row
        {
            int mode;
            const char* typed;
            bool enabled;
            std::string chosen;
        };
        const Row rows[] = {
            {vekDlgMasterData::MODE_LOAD, "a", true, m_masters + "/a.mst"},
            {vekDlgMasterData::MODE_LOAD, "nothere", false, ""},
            {vekDlgMasterData::MODE_LOAD, "", false, ""},
            {vekDlgMasterData::MODE_SAVE, "Part9", true, m_masters + "/Part9.mst"},
        };
        for (const Row& row : rows)
        {
            MasterDialog dialog(row.mode, "Master Data");
            bool enabled = !row.enabled;
            const int answer = RunWith(dialog, [&] {
                dialog.GetFileField().SetText(vekString(row.typed), false);
                enabled = dialog.GetOkButton().IsEnabled();
                if (enabled)
                    dialog.GetOkButton().Click();
            });
            const std::string what = std::string("typed \"") + row.typed + "\"";
            Assert(60, enabled == row.enabled,
                   (what + ": OK should be " + (row.enabled ? "enabled" : "disabled")).c_str());
            if (row.enabled)
                Assert(61, answer == vekDlgBase::IDOK && Str(dialog.GetChosenFile()) == row.chosen,
                       (what + ": OK should choose " + row.chosen + ", chose " + Str(dialog.GetChosenFile())).c_str());
        }
    }

    // A typed name names the file the comparator reads for it: the whole name plus ".mst",
    // unless it ends in ".mst". A file of the earlier rule (Part.mst) loads only under its own
    // name; a file named as typed (Part.v3) is not the master's. The list shows only files
    // loaded under the name shown, and a name that leaves OK disabled says why.
    void CheckNamesAsRead()
    {
        WriteTextFile(m_masters + "/Part.mst");
        WriteTextFile(m_masters + "/Part.v3");
        struct Row
        {
            int mode;
            const char* typed;
            bool enabled;
            std::string chosen;
            const char* reason;
        };
        const Row rows[] = {
            {vekDlgMasterData::MODE_LOAD, "Part.v1", false, "", "load it as Part"},
            {vekDlgMasterData::MODE_LOAD, "Part.v3", false, "", "load it as Part"},
            {vekDlgMasterData::MODE_LOAD, "Part", true, m_masters + "/Part.mst", ""},
            {vekDlgMasterData::MODE_LOAD, "Part.mst", true, m_masters + "/Part.mst", ""},
            {vekDlgMasterData::MODE_LOAD, "b.MST", false, "", "b.MST"},
            {vekDlgMasterData::MODE_LOAD, "nothere", false, "", "No master file nothere.mst"},
            {vekDlgMasterData::MODE_SAVE, "Part.v1", true, m_masters + "/Part.v1.mst", ""},
            {vekDlgMasterData::MODE_SAVE, "b.MST", true, m_masters + "/b.MST.mst", ""},
        };
        for (const Row& row : rows)
        {
            MasterDialog dialog(row.mode, "Master Data");
            bool enabled = !row.enabled;
            std::string reason;
            std::vector<std::string> listed;
            const int answer =
                RunWith(dialog,
                        [&]
                        {
                            listed = Rows(dialog.GetList());
                            dialog.GetFileField().SetText(vekString(row.typed), false);
                            enabled = dialog.GetOkButton().IsEnabled();
                            if (platform::Window* label = dialog.GetControl(vekDlgMasterData::IDC_REASON))
                                reason = label->GetText();
                            if (enabled)
                                dialog.GetOkButton().Click();
                            else
                                dialog.GetCancelButton().Click();
                        });
            const std::string what = std::string(row.mode == vekDlgMasterData::MODE_LOAD ? "load" : "save") +
                                     ", typed \"" + row.typed + "\"";
            Assert(70, enabled == row.enabled,
                   (what + ": OK should be " + (row.enabled ? "enabled" : "disabled")).c_str());
            if (row.enabled)
                Assert(71, answer == vekDlgBase::IDOK && Str(dialog.GetChosenFile()) == row.chosen,
                       (what + ": OK should choose " + row.chosen + ", chose " + Str(dialog.GetChosenFile())).c_str());
            const bool told = row.reason[0] == '\0' ? reason.empty() : reason.find(row.reason) != std::string::npos;
            Assert(72, told,
                   (what + ": the dialog should say \"" + row.reason + "\", says \"" + reason + "\"").c_str());
            const auto shown = [&listed](const std::string& path)
            { return std::find(listed.begin(), listed.end(), path) != listed.end(); };
            Assert(73, shown(m_masters + "/Part.mst") && !shown(m_masters + "/Part.v3") && !shown(m_masters + "/b.MST"),
                   (what + ": the list should show only the files loaded under the names shown").c_str());
        }
        std::remove((m_masters + "/Part.mst").c_str());
        std::remove((m_masters + "/Part.v3").c_str());
    }

    // The lines the label's text takes, broken at blanks to the label's width; a word wider
    // than the label is cut whatever the lines.
    static int LinesNeeded(const platform::Window& label, const std::string& text)
    {
        const int width = label.GetRect().Width();
        std::istringstream words(text);
        std::string word;
        std::string line;
        int lines = 0;
        while (words >> word)
        {
            if (label.GetFont().MeasureText(word).width > width)
                return 1000;
            const std::string longer = line.empty() ? word : line + " " + word;
            if (label.GetFont().MeasureText(longer).width <= width)
            {
                line = longer;
                continue;
            }
            ++lines;
            line = word;
        }
        return lines + (line.empty() ? 0 : 1);
    }

    // Why OK stays disabled is read whole under the name field, at the dialog's own size and
    // made larger, and no control lies on another.
    void CheckReasonShownWhole()
    {
        WriteTextFile(m_masters + "/Part.mst");
        struct Row
        {
            const char* typed;
            int grow;
        };
        const Row rows[] = {{"Part.v3", 0}, {"Part.v3", 240}, {"a name of many words none of them there", 0}};
        for (const Row& row : rows)
        {
            MasterDialog dialog(vekDlgMasterData::MODE_LOAD, "Load Master Data");
            std::string reason;
            std::string fault;
            RunWith(dialog,
                    [&]
                    {
                        if (row.grow > 0)
                        {
                            platform::Rect rect = dialog.GetRect();
                            rect.right += row.grow;
                            rect.bottom += row.grow;
                            dialog.SetWindowRect(rect);
                            platform::MessageLoop::PumpPending();
                        }
                        dialog.GetFileField().SetText(vekString(row.typed), false);
                        platform::MessageLoop::PumpPending();
                        platform::Window* label = dialog.GetControl(vekDlgMasterData::IDC_REASON);
                        if (label == nullptr)
                        {
                            fault = "no reason line";
                        }
                        else
                        {
                            reason = label->GetText();
                            const int lines = LinesNeeded(*label, reason);
                            const int height = lines * label->GetFont().GetLineHeight();
                            if (height > label->GetRect().Height())
                                fault = "the reason takes " + std::to_string(lines) + " lines, " +
                                        std::to_string(height) + " px, its line " +
                                        vekLayoutCheck::RectText(label->GetRect()) + " shows " +
                                        std::to_string(label->GetRect().Height()) + " px";
                        }
                        fault += vekLayoutCheck::Overlaps(dialog);
                        dialog.GetCancelButton().Click();
                    });
            const std::string what =
                std::string("typed \"") + row.typed + "\", dialog grown by " + std::to_string(row.grow) + " px";
            Assert(74, !reason.empty() && fault.empty(),
                   (what + ": the reason \"" + reason + "\" should be shown whole:" + fault).c_str());
        }
        std::remove((m_masters + "/Part.mst").c_str());
    }

    // The "..." file dialog opens in the master folder itself (named with or without a
    // closing separator in the configuration), not in its parent.
    void CheckBrowseStart()
    {
        MasterDialog dialog(vekDlgMasterData::MODE_SAVE, "Save Master Data");
        vekString folder;
        vekString name;
        vekDlgFile::SplitInitialPath(dialog.GetBrowseStart(), folder, name);
        // The folder may come with its closing separator: the same folder.
        if (folder.Length() > 1 && folder.GetAt(folder.Length() - 1) == '/')
            folder.Truncate(folder.Length() - 1);
        AssertText(62, folder, m_masters.c_str(), "the file dialog should open in the master folder");
    }

    void CheckLoadList()
    {
        MasterDialog dialog(vekDlgMasterData::MODE_LOAD, "Load Master Data");
        std::vector<std::string> rows;
        std::string label;
        bool okBefore = true;
        std::string field;
        const int answer = RunWith(dialog, [&] {
            rows = Rows(dialog.GetList());
            okBefore = dialog.GetOkButton().IsEnabled();
            if (platform::Window* control = dialog.GetControl(vekDlgMasterData::IDC_LIST_LABEL))
                label = control->GetText();
            ClickRow(dialog.GetList(), m_masters + "/a.mst");
            field = Str(dialog.GetFileField().GetText());
            if (dialog.GetOkButton().IsEnabled())
                dialog.GetOkButton().Click();
        });
        // b.MST would be read as b.MST.mst: no master of the name the row shows.
        Assert(10, rows == std::vector<std::string>({m_masters + "/a.mst", m_elsewhere}),
               "load mode lists the folder's masters, then only the existing recent master not listed yet");
        Assert(11, label == "Recent Master Files", "load mode's list label");
        Assert(12, !okBefore, "OK should wait for a choice");
        Assert(13, field == m_masters + "/a.mst", "a clicked row should show in the file field");
        Assert(14, answer == vekDlgBase::IDOK, "OK after a choice should close with OK");
        AssertText(15, dialog.GetChosenFile(), (m_masters + "/a.mst").c_str(), "the clicked master is the choice");
        Assert(16, dialog.messages.empty(), "loading asks nothing");
    }

    void CheckBrowseRemembersOnce()
    {
        const std::string browsed = m_masters + "/../elsewhere/d.mst";
        WriteTextFile(m_masters + "/../elsewhere/d.mst");
        for (int run = 0; run < 2; ++run) {
            MasterDialog dialog(vekDlgMasterData::MODE_LOAD, "Load Master Data");
            dialog.browseAnswer = vekString(browsed.c_str());
            RunWith(dialog, [&] { dialog.OnBrowse(); dialog.GetOkButton().Click(); });
        }
        vekConfig config;
        const int count = config.ReadSectionInt("MasterNames", "Count", 0);
        int holding = 0;
        for (int i = 1; i <= count; ++i) {
            const std::string key = "master" + std::to_string(i);
            const vekFileName value(config.ReadSectionString("MasterNames", key.c_str(), "").GetString());
            holding += vekFileName(browsed.c_str()) == value ? 1 : 0;
        }
        Assert(20, count == 4 && holding == 1, "browsing to one master twice should remember it once");

        // A master to load must exist.
        MasterDialog dialog(vekDlgMasterData::MODE_LOAD, "Load Master Data");
        dialog.browseAnswer = vekString((m_masters + "/nothere.mst").c_str());
        bool ok = true;
        RunWith(dialog, [&] { dialog.OnBrowse(); ok = dialog.GetOkButton().IsEnabled(); });
        Assert(21, !ok && dialog.GetChosenFile().IsEmpty() && dialog.messages.size() == 1,
               "a master that does not exist should be refused with a message");
    }

    void CheckSaveCancel()
    {
        MasterDialog dialog(vekDlgMasterData::MODE_SAVE, "Save Master Data");
        std::vector<std::string> rows;
        const int answer = RunWith(dialog, [&] {
            rows = Rows(dialog.GetList());
            dialog.GetCancelButton().Click();
        });
        Assert(30, rows == std::vector<std::string>({m_masters + "/a.mst"}),
               "save mode lists only the folder's masters");
        Assert(31, answer == vekDlgBase::IDCANCEL, "Cancel closes with Cancel");
        const std::string expected = m_masters + "/MasterData.mst";
        AssertText(32, dialog.GetChosenFile(), expected.c_str(), "Cancel in save mode names the default master");
        Assert(33, dialog.messages.size() == 1 && dialog.messages[0] == "No master name set.\r\n Master will be saved to " + expected,
               "Cancel in save mode should say where the master goes");
    }

    // Escape in save mode, also after a name was typed, backs out: the dialog closes with
    // Cancel, names no master and says nothing.
    void CheckSaveEscape()
    {
        for (const char* typed : {"", "PartA"})
        {
            MasterDialog dialog(vekDlgMasterData::MODE_SAVE, "Save Master Data");
            const int answer = RunWith(dialog,
                                       [&]
                                       {
                                           dialog.GetFileField().SetFocus();
                                           platform::Input::TypeText(dialog.GetFileField(), typed);
                                           platform::Input::PressKey(dialog.GetFileField(), platform::KeyEscape);
                                       });
            const std::string what = std::string("Escape after \"") + typed + "\" was typed";
            Assert(34, answer == vekDlgBase::IDCANCEL && dialog.GetChosenFile().IsEmpty() && dialog.messages.empty(),
                   (what + ": the dialog answered " + std::to_string(answer) + " with the master \"" +
                    Str(dialog.GetChosenFile()) + "\" and " + std::to_string(dialog.messages.size()) + " messages" +
                    (dialog.messages.empty() ? std::string() : ": " + dialog.messages[0]))
                       .c_str());
        }
    }

    // Return on a button with the keyboard presses that button, as Space does; Return in the
    // name field presses the default OK.
    void CheckReturnOnButton()
    {
        struct Row
        {
            const char* what;
            int mode;
            const char* typed;
            bool onCancel; // the button with the keyboard: Cancel, or OK
            int answer;
        };
        const Row rows[] = {
            {"Return on Cancel in Load Master Data", vekDlgMasterData::MODE_LOAD, "a", true, vekDlgBase::IDCANCEL},
            {"Return on Cancel in Save Master Data after a name", vekDlgMasterData::MODE_SAVE, "PartA", true,
             vekDlgBase::IDCANCEL},
            {"Return on OK in Load Master Data", vekDlgMasterData::MODE_LOAD, "a", false, vekDlgBase::IDOK},
        };
        for (const Row& row : rows)
        {
            MasterDialog dialog(row.mode,
                                row.mode == vekDlgMasterData::MODE_LOAD ? "Load Master Data" : "Save Master Data");
            bool focused = false;
            const int answer = RunWith(dialog,
                                       [&]
                                       {
                                           dialog.GetFileField().SetFocus();
                                           platform::Input::TypeText(dialog.GetFileField(), row.typed);
                                           vekButton& button =
                                               row.onCancel ? dialog.GetCancelButton() : dialog.GetOkButton();
                                           button.SetFocus();
                                           focused = button.HasFocus();
                                           platform::Input::PressKey(button, platform::KeyReturn);
                                           platform::MessageLoop::PumpPending();
                                       });
            Assert(36, focused && answer == row.answer,
                   (std::string(row.what) + ": the dialog answered " + std::to_string(answer) + ", not " +
                    std::to_string(row.answer) + (focused ? "" : " (the button did not take the keyboard)"))
                       .c_str());
        }
    }

    // A name the comparator's commands cannot carry is refused at OK, saying so, and the
    // dialog stays open for another name.
    void CheckUncarriedName()
    {
        // Characters the commands do not take, and a ")" that would end the name early in the
        // page's command, the rest read as arguments of their own (another name, a location).
        const char* const uncarried[] = {"A&B<x>", "Q), Name(Other", "Q), SetCsyTransformation(PartCsy, 1,2,3,0,0,0"};
        for (const char* name : uncarried)
        {
            MasterDialog dialog(vekDlgMasterData::MODE_SAVE, "Save Master Data");
            bool openAfterOK = false;
            const int answer = RunWith(dialog,
                                       [&]
                                       {
                                           dialog.GetFileField().SetText(vekString(name), false);
                                           dialog.GetOkButton().Click();
                                           platform::MessageLoop::PumpPending();
                                           openAfterOK = dialog.IsVisible();
                                           dialog.GetFileField().SetText(vekString("A and B"), false);
                                           dialog.GetOkButton().Click();
                                       });
            const std::string refused = m_masters + "/" + name + ".mst";
            Assert(45,
                   openAfterOK && !dialog.messages.empty() &&
                       dialog.messages[0].rfind(refused + " cannot name a master", 0) == 0,
                   ("OK on \"" + std::string(name) +
                    "\" should say the name cannot be used and keep the dialog open; said: " +
                    (dialog.messages.empty() ? std::string("nothing") : dialog.messages[0]))
                       .c_str());
            Assert(46, answer == vekDlgBase::IDOK && Str(dialog.GetChosenFile()) == m_masters + "/A and B.mst",
                   "a name the commands carry should then close with OK");
        }
    }

    void CheckSaveOverwrite()
    {
        const std::string existing = m_masters + "/a.mst";
        MasterDialog dialog(vekDlgMasterData::MODE_SAVE, "Save Master Data");
        dialog.messageAnswer = vekMessageBox::IDNO;
        bool openAfterNo = false;
        size_t asked = 0;
        const int answer = RunWith(dialog, [&] {
            ClickRow(dialog.GetList(), existing);
            dialog.GetOkButton().Click();
            platform::MessageLoop::PumpPending();
            openAfterNo = dialog.IsVisible();
            asked = dialog.messages.size();
            dialog.messageAnswer = vekMessageBox::IDYES;
            dialog.GetOkButton().Click();
        });
        Assert(40, asked == 1 && openAfterNo, "OK on an existing master should ask, and No should keep the dialog open");
        Assert(41, dialog.messages.size() == 2 && dialog.messages[0] == existing + " will be overwritten",
               "the question should name the master");
        Assert(42, answer == vekDlgBase::IDOK, "Yes should close with OK");
        AssertText(43, dialog.GetChosenFile(), existing.c_str(), "the chosen master stays the choice");

        // A new name is not asked about.
        MasterDialog fresh(vekDlgMasterData::MODE_SAVE, "Save Master Data");
        fresh.browseAnswer = vekString((m_masters + "/new.mst").c_str());
        const int freshAnswer = RunWith(fresh, [&] { fresh.OnBrowse(); fresh.GetOkButton().Click(); });
        Assert(44, freshAnswer == vekDlgBase::IDOK && fresh.messages.empty(), "a new master name should close at once");
    }

    // A master folder named from the current folder: the masters are listed and chosen by
    // their whole names, which the machine interface and the comparator find as they are.
    void CheckRelativeFolder(const vekUTestScratchFolder& scratch)
    {
        const std::filesystem::path working = std::filesystem::current_path();
        std::filesystem::current_path(Str(scratch.GetPath()));
        vekConfig().WriteSectionString("MasterData", "DefaultPath", "masters");
        MasterDialog load(vekDlgMasterData::MODE_LOAD, "Load Master Data");
        std::vector<std::string> rows;
        RunWith(load, [&] {
            rows = Rows(load.GetList());
            load.GetCancelButton().Click();
        });
        MasterDialog save(vekDlgMasterData::MODE_SAVE, "Save Master Data");
        RunWith(save, [&] { save.GetCancelButton().Click(); });
        std::filesystem::current_path(working);
        vekConfig().WriteSectionString("MasterData", "DefaultPath", m_masters.c_str());
        std::string shown;
        for (const std::string& row : rows)
            shown += " " + row;
        const auto listed = [&rows](const std::string& path) { return std::find(rows.begin(), rows.end(), path) != rows.end(); };
        Assert(45, listed(m_masters + "/a.mst") && !listed(m_masters + "/b.MST"),
               ("the masters of a relative master folder should be listed by their whole names:" + shown).c_str());
        AssertText(46, save.GetChosenFile(), (m_masters + "/MasterData.mst").c_str(),
                   "Cancel in save mode names the default master in the relative folder by its whole name");
    }

    void CheckMissingFolder(const vekUTestScratchFolder& scratch)
    {
        vekConfig().WriteSectionString("MasterData", "DefaultPath", (scratch / "nowhere").GetString());
        MasterDialog dialog(vekDlgMasterData::MODE_SAVE, "Save Master Data");
        int rows = -1;
        RunWith(dialog, [&] {
            rows = dialog.GetList().GetItemCount();
            dialog.GetCancelButton().Click();
        });
        Assert(50, rows == 0, "a master folder that is not there gives an empty list");
        // Made as the default master folder is, so that browsing starts there.
        std::error_code error;
        const auto status = std::filesystem::symlink_status((scratch / "nowhere").GetString(), error);
        Assert(51, std::filesystem::is_directory(status) &&
                       (status.permissions() & (std::filesystem::perms::group_all | std::filesystem::perms::others_all)) ==
                           std::filesystem::perms::none,
               "a configured master folder that is not there should be made, private to the user");
    }

    static void WriteTextFile(const std::string& path)
    {
        if (std::FILE* file = std::fopen(path.c_str(), "w")) {
            std::fputs("d\n", file);
            std::fclose(file);
        }
    }
};

VEK_REGISTER_UTEST(vekDlgMasterDataTest);
