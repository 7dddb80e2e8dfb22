#pragma once
// Shared pieces of the tests that run the main window in this process, the gauge's above all:
// the settings such a test runs under, and a test base that works the Gage page as an
// operator does (real clicks on its buttons, its command log read back) while a measuring
// client on TCP exchanges tagged lines with the gauge.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPGageInterface.h"
#include "vekButton.h"
#include "vekCommandListCtrl.h"
#include "vekConfig.h"
#include "vekDlgMasterData.h"
#include "vekErrorMGR.h"
#include "vekMessageBox.h"
#include "vekPageToolBar.h"
#include "vekUTest.h"
#include "vekXMLErrorRep.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace OrvaneGageTestKit
{

// The non-empty lines of a text without their line ends.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// The lines in one text for a message, each followed by " | ".
inline std::string Join(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + " | ";
    return all;
}

// The value of "Name(value)" in the first data line; NaN when there is none.
inline double Field(const std::vector<std::string>& data, const std::string& name)
{
    const size_t at = data.empty() ? std::string::npos : data[0].find(name + "(");
    return at == std::string::npos ? std::nan("") : std::atof(data[0].c_str() + at + name.size() + 1);
}

// The program's configuration for the gauge (the comparator plug-in in gauge mode) between a
// client port and the I++ server's port, its diagnostic files and masters in the folders given.
inline std::string GaugeConfiguration(int clientPort, int serverPort, const std::string& diag,
                                      const std::string& masters)
{
    std::ostringstream text;
    text << "[Connection]\nMachineType=Gage\n[SERVER]\nPORTS=" << clientPort << "\n"
         << clientPort << "=IPLUSPLUS\n[Gage]\nHOST=127.0.0.1\nPORT=" << serverPort
         << "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN
         << "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=true\nDiagDir=" << diag
         << "\n[MasterData]\nDefaultPath=" << masters << "\n";
    return text.str();
}

// The settings a test of the main window runs under while this lives: the configuration is
// "Orvane.cfg" (the default file and suffix before are put back at the end), message boxes
// are muted, and, where asked, the XML layer reports into the error manager as in the program.
class ProgramSettings
{
public:
    enum class XMLReports
    {
        Unchanged,
        ToErrorManager,
    };

    explicit ProgramSettings(XMLReports reports)
        : m_reports(reports), m_savedFile(vekConfig::GetDefaultFile()), m_savedSuffix(vekConfig::GetDefaultSuffix())
    {
        SetMessageBoxesMuted(true);
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");
        if (m_reports == XMLReports::ToErrorManager)
            vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
    }
    ~ProgramSettings()
    {
        if (m_reports == XMLReports::ToErrorManager)
            vekXMLErrorRep::RemoveReporter(vekErrorMGR::GetHandler());
        vekConfig::SetDefaultSuffix(m_savedSuffix);
        vekConfig::SetDefaultFile(m_savedFile);
        SetMessageBoxesMuted(false);
    }
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

private:
    const XMLReports m_reports;
    const vekString m_savedFile;
    const vekString m_savedSuffix;
};

// When a test takes a tag's answer as ended while it waits for it.
enum class AnswerEnd
{
    Completion, // at its "%", or at an error line that is its only line
    AnyError,   // also as soon as its last line is an error
};

// A test that works the Gage page: the test sets the page, the gauge's interface and the
// client its exchanges go through.
class PageTest : public vekUTest
{
protected:
    explicit PageTest(AnswerEnd end) : m_end(end) {}

    OrvaneIPPGageDlgCommand* m_page = nullptr;
    OrvaneIPPGageInterface* m_gage = nullptr;
    vekCommsTestKit::Client* m_client = nullptr;
    int m_logSeen = 0; // the log's rows looked at so far

    // The master-data dialog the page runs modally; null while there is none.
    vekDlgMasterData* RunningMasterDialog() const
    {
        for (platform::Window* child : m_page->GetChildren())
        {
            auto* dialog = dynamic_cast<vekDlgMasterData*>(child);
            if (dialog != nullptr && dialog->IsModal() && dialog->IsVisible())
                return dialog;
        }
        return nullptr;
    }

    // A real click in the middle of the page's button; pending messages are handled. False,
    // with no click, when the page has no such button.
    bool Press(int id)
    {
        vekButton* button = m_page->GetToolBar() != nullptr ? m_page->GetToolBar()->FindButton(id) : nullptr;
        if (button == nullptr)
            return false;
        const platform::Rect rect = button->GetClientRect();
        platform::Input::Click(*button, platform::MouseLeft, platform::Point{rect.Width() / 2, rect.Height() / 2});
        platform::MessageLoop::PumpPending();
        return true;
    }

    // Exactly the mode button of the id pressed (none for 0), the interface in master or
    // compare mode as pressed, and what the test checks besides (MoreWrong).
    void Shows(int check, int pressed, const char* what)
    {
        const int ids[] = {OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE, OrvaneIPPGageDlgCommand::ID_MASTER_MODE,
                           OrvaneIPPGageDlgCommand::ID_COMPARE_MODE};
        std::string shown;
        for (int id : ids)
            shown += m_page->IsModePressed(id) == (id == pressed) ? "" : " button " + std::to_string(id) + " wrong;";
        if (m_gage->IsMasterOn() != (pressed == OrvaneIPPGageDlgCommand::ID_MASTER_MODE) ||
            m_gage->IsMeasureOn() != (pressed == OrvaneIPPGageDlgCommand::ID_COMPARE_MODE))
            shown += " the interface is in another mode;";
        shown += MoreWrong(pressed);
        Assert(check, shown.empty(), (std::string(what) + ":" + shown).c_str());
    }

    // What else the page or the interface shows wrong for the mode pressed; empty when right.
    virtual std::string MoreWrong(int /*pressed*/) const { return {}; }

    // The log's rows since the last look, as "kind|tag|text".
    std::vector<std::string> NewLog()
    {
        vekCommandListCtrl& list = m_page->GetList();
        std::vector<std::string> rows;
        for (; m_logSeen < list.GetVirtualRowCount(); ++m_logSeen)
        {
            if (list.GetVirtualColumnCount(m_logSeen) < 3)
                continue;
            rows.push_back(std::string(list.GetVirtualText(m_logSeen, 0).GetString()) + "|" +
                           list.GetVirtualText(m_logSeen, 1).GetString() + "|" +
                           list.GetVirtualText(m_logSeen, 2).GetString());
        }
        return rows;
    }

    // The tag's answer lines (behind the tag) the client received from `from` on, once they
    // have ended as the test takes them.
    std::vector<std::string> Answer(const std::string& tag, size_t from)
    {
        auto ofTag = [&]
        {
            std::vector<std::string> lines;
            for (const std::string& line : Lines(m_client->received.substr(from)))
                if (line.compare(0, tag.size() + 1, tag + " ") == 0)
                    lines.push_back(line.substr(tag.size() + 1));
            return lines;
        };
        vekCommsTestKit::PumpUntil(
            [&]
            {
                const std::vector<std::string> lines = ofTag();
                if (lines.empty())
                    return false;
                if (m_end == AnswerEnd::AnyError)
                    return lines.back() == "%" || lines.back()[0] == '!';
                return lines.back() == "%" || (lines.front()[0] == '!' && lines.size() == 1);
            });
        return ofTag();
    }

    // Sends the tagged command and answers its answer lines; none without a client.
    std::vector<std::string> Exchange(const std::string& tag, const std::string& command)
    {
        if (m_client == nullptr)
            return {};
        const size_t before = m_client->received.size();
        m_client->SendText(tag + " " + command + "\r\n");
        return Answer(tag, before);
    }

    // Acknowledged, completed, and no error between.
    bool Answered(int check, const std::vector<std::string>& lines, const char* what)
    {
        const std::string all = Join(lines);
        return Assert(check,
                      lines.size() >= 2 && lines.front() == "&" && lines.back() == "%" &&
                          all.find("! ") == std::string::npos,
                      (std::string(what) + ": " + OrvaneLinkTestKit::Visible(all)).c_str());
    }

private:
    const AnswerEnd m_end;
};

} // namespace OrvaneGageTestKit
