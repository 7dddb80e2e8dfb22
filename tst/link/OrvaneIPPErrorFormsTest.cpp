// The I++ server's error lines are read alike on every road a line to the machine takes: the
// Mill link's G-code port, and in the built program the proxy without a plug-in, the converter
// plug-in vekMill and the comparator plug-in (plain and gauge). Each form of the table is a
// warning (the lines go on) or stops what it belongs to, whichever road it came by:
// - blanks after the error's closing parenthesis change nothing, nor blanks (spaces or tabs)
//   before its tag, around its "!" and between its arguments, nor their absence after the "!";
// - an error line whose severity cannot be read (nothing after the "!") stops;
// - characters beyond ASCII (UTF-8) in its texts change nothing;
// - an error line under a text that is no I++ tag (a lower-case "e0000") belongs to no command:
//   it is the server's own error, read as the one under "E0000" is, never passed over; so is an
//   error line with no tag at all, on these roads and through the comparator plug-in.

#include "../comparator/vekGaugeProgramLink.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneMillTestKit.h"
#include "vekUTest.h"

#include "plMessageLoop.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace OrvaneMillTestKit;

// One form of the server's error line. An untagged form is the whole line; a tagged one follows
// the tag of the command it answers.
struct ErrorForm
{
    const char* what;
    const char* line;
    bool tagged;
    bool stops;
};

const ErrorForm ERROR_FORMS[] = {
    {"the server's warning", "E0000 ! Error(1, 0000, \"Door open\", \"Warning\")", false, false},
    {"the server's warning with a blank after it", "E0000 ! Error(1, 0000, \"Door open\", \"Warning\") ", false, false},
    {"the server's warning with blanks and a tab after it", "E0000 ! Error(1, 0000, \"Door open\", \"Warning\")  \t",
     false, false},
    {"the server's warning in UTF-8",
     "E0000 ! Error(1, 0000, \"T\xC3\xBCr offen \xE2\x80\x93 K\xC3\xBChlung\", \"Warnung\")", false, false},
    {"the server's emergency stop with a blank after it",
     "E0000 ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\") ", false, true},
    {"the server's emergency stop in UTF-8",
     "E0000 ! Error(3, 0515, \"Not-Halt gedr\xC3\xBC\x63kt\", \"Machine in Error State\")", false, true},
    {"an emergency stop under the lower-case tag e0000",
     "e0000 ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")", false, true},
    {"a warning under the lower-case tag e0000", "e0000 ! Error(1, 0000, \"Door open\", \"Warning\")", false, false},
    {"the server's warning with no blank after its \"!\"", "E0000 !Error(1, 0000, \"Door open\", \"Warning\")", false,
     false},
    {"the server's emergency stop with two blanks before its \"!\"",
     "E0000  ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")", false, true},
    {"the server's emergency stop with a blank before its tag",
     " E0000 ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")", false, true},
    {"the server's warning with a tab between its arguments", "E0000 ! Error(1,\t0000, \"Door open\", \"Warning\")",
     false, false},
    {"the server's error with nothing after its \"!\"", "E0000 !", false, true},
    // An error line with no tag at all is the server's own, read as one under E0000.
    {"the server's error with no tag", "! Error(2, 1003, \"No tag\", \"Machine in Error State\")", false, true},
    {"the server's error with no tag and no blank after its \"!\"",
     "!Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")", false, true},
    {"the server's error with no tag and blanks before its \"!\"",
     " \t! Error(2, 1003, \"No tag\", \"Machine in Error State\")", false, true},
    {"the server's warning with no tag", "! Error(1, 0000, \"Door open\", \"Warning\")", false, false},
    {"a command's warning", "! Error(1, 0005, \"Low battery\", \"Warning\")", true, false},
    {"a command's warning with a blank after it", "! Error(1, 0005, \"Low battery\", \"Warning\") ", true, false},
    {"a command's warning in UTF-8",
     "! Error(1, 0005, \"Batterie schwach \xE2\x80\x93 \xC3\xB6\x66\x66nen\", \"Warnung\")", true, false},
    {"a command's warning with a tab after its \"!\"", "!\tError(1, 0005, \"Low battery\", \"Warning\")", true, false},
    {"a command's warning with a tab between its arguments", "! Error(1,\t0005, \"Low battery\", \"Warning\")", true,
     false},
    {"a command's error with a tab inside its text", "! Error(3, 1003, \"No\tcontact\", \"Machine in Error State\")",
     true, true},
    {"a command's warning with a tab after it", "! Error(1, 0005, \"Low battery\", \"Warning\")\t", true, false},
    {"a command's error with a tab after its \"!\"", "!\tError(3, 1003, \"No contact\", \"Machine in Error State\")",
     true, true},
    {"a command's error with a blank after it", "! Error(2, 1004, \"Scan stopped\", \"Machine in Error State\") ", true,
     true},
    {"a command's error in UTF-8", "! Error(3, 1003, \"Kein Antasten \xC3\xA0 X\", \"Machine in Error State\")", true,
     true},
};

// Whole lines only the plain proxy reads as the table's are read: a command's error or completion
// under the tag of the client's move (00021), with blanks before that tag.
const ErrorForm PLAIN_PROXY_FORMS[] = {
    {"a command's error with a blank before its tag",
     " 00021 ! Error(3, 1003, \"No contact\", \"Machine in Error State\")", false, true},
    {"a command's error with a tab and blanks before its tag",
     "\t 00021\t!\tError(2, 1004, \"Scan stopped\", \"Machine in Error State\")", false, true},
    {"a command's warning with a blank before its tag", " 00021 ! Error(1, 0005, \"Low battery\", \"Warning\")", false,
     false},
    // A completion with blanks before its tag, read as the error lines are: the move ends.
    {"a command's completion with a blank before its tag", " 00021 %", false, true},
    {"a command's completion with a tab before its tag", "\t00021 %", false, true},
};

// Completions with blanks before the tag of the client's move (00021), or more than one blank after
// it: the plain proxy ends the move by them, and so does every road with a plug-in.
const char* const SPACED_COMPLETIONS[] = {" 00021 %", "\t00021 %", " \t 00021 %", " 00021\t%", "00021 \t%"};

// Server lines as bytes, read by the plain proxy under the tag of the client's move (00021) and
// shown in its log. "\\xNN" in a line stands for the byte NN; the log shows what came, each
// control byte escaped the same way, the tag where the line's reader finds it.
struct LoggedLine
{
    const char* what;
    const char* line;
    const char* row; // the row's tag and text, as logged after "Sent"
    bool stops;
};

const LoggedLine LOGGED_LINES[] = {
    {"a completion with a blank before its tag", " 00021 %", "00021 %", true},
    {"a data line with a tab before its tag", "\t00021 # X(7), Y(8), Z(9)", "00021 # X(7), Y(8), Z(9)", false},
    {"the server's warning with a zero byte in its text", "E0000 ! Error(1, 0000, \"Door\\x00 open\", \"Warning\")",
     "E0000 ! Error(1, 0000, \"Door\\x00 open\", \"Warning\")", false},
    {"the server's warning with a CR in its text", "E0000 ! Error(1, 0000, \"Door\\x0d open\", \"Warning\")",
     "E0000 ! Error(1, 0000, \"Door\\x0d open\", \"Warning\")", false},
    {"a command's warning with a zero byte at the start of its text",
     "00021 ! Error(1, 0005, \"\\x00Low battery\", \"Warning\")",
     "00021 ! Error(1, 0005, \"\\x00Low battery\", \"Warning\")", false},
    // An error line with no tag: the row shows it whole from its "!", under no tag.
    {"the server's error with no tag", "! Error(2, 1003, \"No tag\", \"Machine in Error State\")",
     "      ! Error(2, 1003, \"No tag\", \"Machine in Error State\")", true},
    {"the server's warning with no tag and blanks before its \"!\"", " \t!Error(1, 0000, \"Door open\", \"Warning\")",
     "      !Error(1, 0000, \"Door open\", \"Warning\")", false},
    {"a command's error with a zero byte and a CR in its text",
     "00021 ! Error(3, 1003, \"No\\x00 contact\\x0d\", \"Machine in Error State\")",
     "00021 ! Error(3, 1003, \"No\\x00 contact\\x0d\", \"Machine in Error State\")", true},
};

// The line with each "\\xNN" written as the byte NN.
std::string Bytes(const std::string& line)
{
    std::string bytes;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size())
        {
            bytes += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
            i += 3;
        }
        else
            bytes += line[i];
    }
    return bytes;
}

std::string Shown(const std::string& text)
{
    return Visible(text.size() > 3000 ? text.substr(text.size() - 3000) : text);
}

class OrvaneIPPErrorFormsTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekOrvaneProgram::Folder folder("OrvaneIPPErrorFormsTest");
        if (!Assert(6700, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        CheckMillLink();
        CheckPlainProxy();
        CheckPlainProxyLog();
        CheckConverter();
        for (const bool gauge : {false, true})
            CheckComparator(gauge);
        CheckComparatorCompletions();
        return HasPassed();
    }

private:
    vekOrvaneProgram::Folder* m_folder = nullptr;

    // Whether the log shows the completion of the move sent to the machine.
    static bool MoveCompleted(const LogDouble& log)
    {
        std::string tag;
        for (const auto& row : log.rows)
        {
            if (row.size() < 3)
                continue;
            if (row[0] == "Sent" && row[2].rfind("GoTo(", 0) == 0)
                tag = row[1];
            else if (!tag.empty() && row[0] == "Received" && row[1] == tag && row[2] == "%")
                return true;
        }
        return false;
    }

    // The Mill link's G-code port: a client's move meets the form while it is at the machine
    // (after its acknowledgement; a command's error before its completion). A warning leaves
    // the move to complete and the lines go on; the rest refuse the line.
    void CheckMillLink()
    {
        for (const ErrorForm& form : ERROR_FORMS)
        {
            const std::string what = std::string("the Mill link, ") + form.what;
            Simulator simulator;
            const std::vector<std::string> rule =
                form.tagged ? std::vector<std::string>{"-rawerror", "GoTo", std::string(form.line).substr(2)}
                            : std::vector<std::string>{"-linenth", "GoTo", "1", form.line};
            if (!Assert(6701, simulator.StartOnFreePort(rule), (what + ": the simulator should start").c_str()))
                continue;
            MillSession session(this, simulator.GetPort());
            if (!Assert(6702, session.Connect(), (what + ": the link should connect; log:\n" + session.Rows()).c_str()))
                continue;
            auto client = session.ConnectClient();
            client->SendText("N5 G01 X1 Y2 Z3\r\n");
            // The form comes before the move's completion: once that is in, the form was read.
            const bool told = PumpUntil(
                [&] { return MoveCompleted(session.log) || session.Logged("was refused by the machine"); }, 30000);
            const bool stopped = session.Logged("was refused by the machine");
            Assert(6703, told && stopped == form.stops,
                   (what +
                    (form.stops ? ": the client's line should be refused" : ": a warning: the lines should go on") +
                    "; log:\n" + session.Rows())
                       .c_str());
            // A line with no tag shows whole from its "!", under no tag.
            const std::string line = form.line;
            const size_t mark = line.find_first_not_of(" \t");
            if (!form.tagged && line[mark] == '!')
                Assert(12150, session.log.HasRow({"Received", " ", line.substr(mark)}),
                       (what + ": the log should show the line whole under no tag; log:\n" + session.Rows()).c_str());
        }
        // The server's error text holds control characters (a screen clear, a bell, DEL, a right-to-left
        // override): the Mill link's log shows them escaped, as the proxy's does, never raw.
        Simulator simulator;
        if (!Assert(12960,
                    simulator.StartOnFreePort({"-rawerror", "GoTo",
                                               "Error(3, 1003, \"bad\x1b[2J\x07"
                                               "end\x7f \xE2\x80\xAE!\", \"x\")"}),
                    "the Mill link, a server's error with control characters: the simulator should start"))
            return;
        MillSession session(this, simulator.GetPort());
        if (!Assert(12961, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        client->SendText("N5 G01 X1 Y2 Z3\r\n");
        PumpUntil([&] { return session.Logged("was refused by the machine"); }, 30000);
        std::string raw;
        for (const auto& row : session.log.rows)
            for (const auto& column : row)
                for (const unsigned char c : column)
                    if (c < 0x20 || c == 0x7F)
                        raw += column + "\n";
        Assert(12962, raw.empty(), ("the Mill link's log should hold no raw control character; rows:\n" + raw).c_str());
        Assert(12963, session.Logged("bad\\x1b[2J\\x07end\\x7f \\u202e!"),
               ("the Mill link's log should show the server's text escaped; log:\n" + session.Rows()).c_str());
    }

    // The proxy without a plug-in passes every line on as it came; what it reads shows in the
    // commands it counts open. The client's move is acknowledged, meets the form and is never
    // completed: a warning leaves it open, so the client that leaves is named with it; the rest
    // end it, and the client leaves with nothing open.
    void CheckPlainProxy()
    {
        std::vector<ErrorForm> forms(std::begin(ERROR_FORMS), std::end(ERROR_FORMS));
        forms.insert(forms.end(), std::begin(PLAIN_PROXY_FORMS), std::end(PLAIN_PROXY_FORMS));
        for (const ErrorForm& form : forms)
        {
            const std::string what = std::string("the plain proxy, ") + form.what;
            const std::vector<int> ports = FreePorts(2);
            Simulator simulator;
            const std::vector<std::string> rule =
                form.tagged ? std::vector<std::string>{"-rawerror", "GoTo", std::string(form.line).substr(2)}
                            : std::vector<std::string>{"-linenth", "GoTo", "1", form.line};
            std::vector<std::string> rules = rule;
            rules.insert(rules.end(), {"-opennth", "GoTo", "1"});
            if (!Assert(8101, simulator.Start(ports[1], rules), (what + ": the simulator should start").c_str()))
                continue;
            m_folder->WriteConfiguration(vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1]));
            vekOrvaneProgram::Child program(*m_folder);
            program.Start({});
            if (!Assert(8102, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                        (what + ": the proxy should start and listen; output: " + program.GetOutput()).c_str()))
            {
                program.Kill();
                continue;
            }
            RawClient client;
            // The simulator writes a command's error line as "! " and the text after the form's "!".
            const std::string line =
                (form.tagged ? "00021 ! " + std::string(form.line).substr(2) : std::string(form.line)) + "\r\n";
            const bool passed = client.ConnectAndSend(ports[0], "00021 GoTo(X(1), Y(2), Z(3))\r\n") &&
                                program.WaitFor([&] { return client.Poll().find(line) != std::string::npos; }, 30000);
            Assert(
                8103, passed,
                (what + ": the client should get the server's line as it came; got\n" + Shown(client.Poll())).c_str());
            // It leaves at once (a reset): the proxy names what it left open.
            client.Reset();
            RawClient next;
            const bool served =
                program.WaitOutput("Client has disconnected", 30000) &&
                next.ConnectAndSend(ports[0], "00007 GetErrStatusE()\r\n") &&
                program.WaitFor([&] { return next.Poll().find("00007 %\r\n") != std::string::npos; }, 30000);
            Assert(8104, served, (what + ": the next client should be served; got\n" + Shown(next.Poll())).c_str());
            // The program's output is whole once it has ended.
            Assert(8106, program.SignalEnded(SIGTERM, 30000), (what + ": SIGTERM should end the program").c_str());
            const bool open = program.GetOutput().find("left with commands open (00021)") != std::string::npos;
            Assert(8105, open != form.stops,
                   (what +
                    (form.stops ? ": the error should end the move, so the client leaves with nothing open"
                                : ": a warning: the move should stay open when its client leaves") +
                    "; output:\n" + Shown(program.GetOutput()))
                       .c_str());
        }
    }

    // The proxy without a plug-in reads the bytes that came, whatever they hold, and its log
    // shows them: a zero byte or a CR inside a line neither cuts the row nor changes what the
    // line is read as, and blanks before the tag do not shift the row's columns. As above, a
    // move the line ends leaves its client with nothing open.
    void CheckPlainProxyLog()
    {
        for (const LoggedLine& logged : LOGGED_LINES)
        {
            const std::string what = std::string("the plain proxy's log, ") + logged.what;
            const std::vector<int> ports = FreePorts(2);
            Simulator simulator;
            if (!Assert(10200,
                        simulator.Start(ports[1], {"-bytesnth", "GoTo", "1", logged.line, "-opennth", "GoTo", "1"}),
                        (what + ": the simulator should start").c_str()))
                continue;
            m_folder->WriteConfiguration(vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1]));
            vekOrvaneProgram::Child program(*m_folder);
            program.Start({});
            if (!Assert(10201, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                        (what + ": the proxy should start and listen; output: " + program.GetOutput()).c_str()))
            {
                program.Kill();
                continue;
            }
            RawClient client;
            const std::string line = Bytes(logged.line) + "\r\n";
            const bool passed = client.ConnectAndSend(ports[0], "00021 GoTo(X(1), Y(2), Z(3))\r\n") &&
                                program.WaitFor([&] { return client.Poll().find(line) != std::string::npos; }, 30000);
            Assert(
                10202, passed,
                (what + ": the client should get the server's line as it came; got\n" + Shown(client.Poll())).c_str());
            client.Reset();
            RawClient next;
            const bool served =
                program.WaitOutput("Client has disconnected", 30000) &&
                next.ConnectAndSend(ports[0], "00007 GetErrStatusE()\r\n") &&
                program.WaitFor([&] { return next.Poll().find("00007 %\r\n") != std::string::npos; }, 30000);
            Assert(10203, served, (what + ": the next client should be served; got\n" + Shown(next.Poll())).c_str());
            Assert(10204, program.SignalEnded(SIGTERM, 30000), (what + ": SIGTERM should end the program").c_str());
            const std::string output = program.GetOutput();
            const std::string row = std::string("Sent       ") + logged.row + "\n";
            Assert(
                10205, output.find(row) != std::string::npos,
                (what + ": the log should show the row \"" + Visible(row) + "\"; output:\n" + Shown(output)).c_str());
            const bool open = output.find("left with commands open (00021)") != std::string::npos;
            Assert(10206, open != logged.stops,
                   (what +
                    (logged.stops ? ": the line should end the move, so the client leaves with nothing open"
                                  : ": the move should stay open when its client leaves") +
                    "; output:\n" + Shown(output))
                       .c_str());
        }
    }

    // The converter and the comparator plug-in in the program: the client's move meets the form
    // after its acknowledgement, and the server then completes it as usual. A warning leaves the
    // move open, so its completion reaches the client; the server's error that stops ends every
    // open command, and the completion that comes after it is late and never reaches the client.
    void CheckConverter()
    {
        const std::string script = std::filesystem::path(GetDataFilePath("mill/MillConvert.pl").GetString()).string();
        const struct
        {
            const char* name;
            const char* plugin;
            std::string section; // the configuration's further section
            const char* move;
            const char* next;
            int check;
        } plugins[] = {
            {"the converter plug-in", VEK_MILL_PLUGIN, "[Mill]\nMACHINE=" + script + "\n", "00021 G01 X1 Y2 Z3\r\n",
             "00022 G01 X4 Y5 Z6\r\n", 6710},
            {"the comparator plug-in", VEK_COMPARE_PLUGIN, "", "00021 GoTo(X(1), Y(2), Z(3))\r\n",
             "00022 GoTo(X(4), Y(5), Z(6))\r\n", 12130},
        };
        for (const auto& plugin : plugins)
        {
            const int check = plugin.check;
            for (const ErrorForm& form : ERROR_FORMS)
            {
                if (form.tagged)
                    continue;
                const std::string what = std::string(plugin.name) + ", " + form.what;
                const std::vector<int> ports = FreePorts(2);
                Simulator simulator;
                if (!Assert(check, simulator.Start(ports[1], {"-linenth", "GoTo", "1", form.line}),
                            (what + ": the simulator should start").c_str()))
                    continue;
                std::string configuration = vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1], plugin.section);
                configuration.replace(configuration.find("RETRY=0"), 7,
                                      std::string("RETRY=0\nPlugIn1=") + plugin.plugin);
                m_folder->WriteConfiguration(configuration);
                vekOrvaneProgram::Child program(*m_folder);
                program.Start({});
                if (!Assert(check + 1, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                            (what + ": the proxy should start and listen; output: " + program.GetOutput()).c_str()))
                {
                    program.Kill();
                    continue;
                }
                RawClient client;
                Assert(check + 2, client.ConnectAndSend(ports[0], plugin.move),
                       (what + ": the client should connect").c_str());
                // The client gets the server's line as it came; then its next move goes and completes.
                const std::string line = std::string(form.line) + "\r\n";
                const bool passed =
                    program.WaitFor([&] { return client.Poll().find(line) != std::string::npos; }, 30000);
                Assert(check + 3, passed,
                       (what + ": the client should get the server's line as it came; got\n" + Shown(client.Poll()))
                           .c_str());
                client.Send(plugin.next);
                const bool next =
                    program.WaitFor([&] { return client.Poll().find("00022 %\r\n") != std::string::npos; }, 30000);
                Assert(check + 4, next,
                       (what + ": the next move should complete; got\n" + Shown(client.Poll())).c_str());
                const bool completed = client.Poll().find("00021 %\r\n") != std::string::npos;
                Assert(check + 5, completed != form.stops,
                       (what +
                        (form.stops
                             ? ": the server's error should end the open move, its late completion kept from the client"
                             : ": a warning: the move should stay open and complete") +
                        "; got\n" + Shown(client.Poll()))
                           .c_str());
                Assert(check + 6, program.SignalEnded(SIGTERM, 30000),
                       (what + ": SIGTERM should end the program").c_str());
            }
        }
    }

    // The comparator plug-in in the proxy: the client's move is acknowledged and completed by a
    // line with blanks before its tag, and nothing more. The move has ended, so the comparator's
    // own answer to the next request is held behind nothing and reaches the client.
    void CheckComparatorCompletions()
    {
        for (const char* completion : SPACED_COMPLETIONS)
        {
            const std::string what = "the comparator plug-in, the completion \"" + Visible(completion) + "\"";
            const std::vector<int> ports = FreePorts(2);
            Simulator simulator;
            if (!Assert(10700,
                        simulator.Start(ports[1], {"-linenth", "GoTo", "1", completion, "-opennth", "GoTo", "1"}),
                        (what + ": the simulator should start").c_str()))
                continue;
            std::string configuration = vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1]);
            configuration.replace(configuration.find("RETRY=0"), 7,
                                  std::string("RETRY=0\nPlugIn1=") + VEK_COMPARE_PLUGIN);
            m_folder->WriteConfiguration(configuration);
            vekOrvaneProgram::Child program(*m_folder);
            program.Start({});
            if (!Assert(10701, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                        (what + ": the proxy should start and listen; output: " + program.GetOutput()).c_str()))
            {
                program.Kill();
                continue;
            }
            RawClient client;
            const std::string line = std::string(completion) + "\r\n";
            const bool passed = client.ConnectAndSend(ports[0], "00021 GoTo(X(1), Y(2), Z(3))\r\n") &&
                                program.WaitFor([&] { return client.Poll().find(line) != std::string::npos; }, 30000);
            Assert(
                10702, passed,
                (what + ": the client should get the server's line as it came; got\n" + Shown(client.Poll())).c_str());
            client.Send("00022 YQCompare(State(Reset), Action(Reset))\r\n");
            const bool answered =
                program.WaitFor([&] { return client.Poll().find("00022 %\r\n") != std::string::npos; }, 30000);
            Assert(10703, answered,
                   (what + ": the move has ended, so the comparator's answer should reach the client; got\n" +
                    Shown(client.Poll()))
                       .c_str());
            Assert(10704, program.SignalEnded(SIGTERM, 30000), (what + ": SIGTERM should end the program").c_str());
        }
    }

    // The comparator in the program, plain and gauge, with a scripted server: a master point
    // meets the form after its acknowledgement and before its data. A warning leaves the point
    // measured and the master saved; the rest fail it and the master is not saved.
    void CheckComparator(bool gauge)
    {
        const std::string mode = gauge ? "gauge" : "plain";
        int check = gauge ? 6760 : 6730;
        vekOrvaneProgram::Folder folder(std::string("error-forms-") + mode);
        const std::string masters = folder.File("masters");
        std::filesystem::create_directories(masters);
        const vekGaugeCycle::ComparatorProgram bench(folder, gauge, masters);
        if (!Assert(check++, bench.IsListening(), "the scripted server should listen"))
            return;
        vekOrvaneProgram::Child program(folder);
        program.Start({});
        const bool started = program.WaitReady() && program.WaitOutput("Started listening", vekGaugeCycle::WAIT_MS);
        int sequence = 0;
        bench.Serve(
            *this, check, mode, program, started, "the " + mode + " comparator should start: " + program.GetOutput(),
            [&](vekGaugeCycle::ProgramLink& link)
            {
                for (const ErrorForm& form : ERROR_FORMS)
                {
                    if (!form.tagged)
                        continue;
                    const std::string what = "the " + mode + " comparator, " + form.what;
                    const std::string name = "Forms" + std::to_string(++sequence);
                    std::vector<std::string> got = link.Own("00004", "YQCompare(State(Reset), Action(Reset))");
                    got = link.Own("00005", "YQCompare(State(Master), Action(Start), Name(" + name + "))");
                    Assert(check + 3, !got.empty() && got.back() == "%",
                           (what + ": the master run should start; got " + Shown(Joined(got))).c_str());
                    got.clear();
                    link.Command("00010 PtMeas(X(1), Y(0), Z(10), IJK(0,0,1))", got);
                    link.Response("00010 &", got);
                    link.Response(std::string("00010 ") + form.line, got);
                    link.Response("00010 # X(1), Y(0), Z(10.5), IJK(0,0,1), ER(0.5)", got);
                    link.Response("00010 %", got);
                    link.Settle(got);
                    const std::vector<std::string> end = link.Own("00011", "YQCompare(Action(End))");
                    const bool saved = std::filesystem::exists(masters + "/" + name + ".mst");
                    const bool ended = !end.empty() && end.back() == "%" &&
                                       std::none_of(end.begin(), end.end(),
                                                    [](const std::string& l) { return !l.empty() && l[0] == '!'; });
                    Assert(check + 4, saved == !form.stops && (form.stops || ended),
                           (what +
                            (form.stops ? ": the point should fail and the master not be saved"
                                        : ": a warning: the point should be measured and the master saved") +
                            "; the point got " + Shown(Joined(got)) + "; the end got " + Shown(Joined(end)))
                               .c_str());
                }
                CheckComparatorUnreadable(link, mode, masters, gauge ? 10760 : 10750);
            });
    }

    // A warning whose quoted text holds a control byte (a tab) is no well-formed answer line: the
    // comparator fails the point, and the refused master names that line as the cause, not a
    // point that was never measured.
    void CheckComparatorUnreadable(vekGaugeCycle::ProgramLink& link, const std::string& mode,
                                   const std::string& masters, int check)
    {
        const std::string what = "the " + mode + " comparator, a command's warning with a tab inside its text";
        std::vector<std::string> got = link.Own("00004", "YQCompare(State(Reset), Action(Reset))");
        got = link.Own("00005", "YQCompare(State(Master), Action(Start), Name(Unreadable))");
        Assert(check, !got.empty() && got.back() == "%",
               (what + ": the master run should start; got " + Shown(Joined(got))).c_str());
        got.clear();
        link.Command("00010 PtMeas(X(1), Y(0), Z(10), IJK(0,0,1))", got);
        link.Response("00010 &", got);
        link.Response("00010 ! Error(1, 0005, \"Probe\tnear\", \"Warn\")", got);
        link.Response("00010 # X(1), Y(0), Z(10.5), IJK(0,0,1), ER(0.5)", got);
        link.Response("00010 %", got);
        link.Settle(got);
        const std::vector<std::string> end = link.Own("00011", "YQCompare(Action(End))");
        const std::string ended = Joined(end);
        Assert(check + 1, !std::filesystem::exists(masters + "/Unreadable.mst"),
               (what + ": the point should fail and the master not be saved; the end got " + Shown(ended)).c_str());
        Assert(check + 2,
               ended.find("command 00010 (measurement 1 of 1) failed: the server's error line for it is not well "
                          "formed") != std::string::npos &&
                   ended.find("no measured data") == std::string::npos,
               (what + ": the refusal should name the line that was not well formed; the end got " + Shown(ended))
                   .c_str());
    }
};

} // namespace

VEK_REGISTER_UTEST(OrvaneIPPErrorFormsTest);
