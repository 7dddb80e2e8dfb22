// Names a client gives the comparator gauge for its master and calibration files, through
// orvane (machine type IPP, qoIPPCompare loaded) in front of the I++ server simulator:
// - another user who may write in the master folder swaps a sub-folder for a link to a
//   private folder outside, again and again, while the client loads a calibration file and
//   runs masters through that sub-folder: nothing outside the folder is read or written in
//   any round;
// - names are looked up exactly: PART1 and Part1 are two masters, and a link that leads out
//   under another letter case (LINKED.mst, X.CAL) never stands for the name asked for;
// - a master run is refused at Start, naming the master as the client gave it, where its save
//   could never succeed: a read-only mount, a folder under the master's name, a read-only
//   master, a missing folder; a name the file system takes up to its last byte is saved; a
//   folder turned read-only between Start and End is refused at End naming the master as given
//   (as root only: a read-only mount; another user's folder cannot be tried as root, who may
//   write in it);
// - a calibration file that is no XML is told in one clean text naming the file once; one
//   whose name has a part longer than the file system takes is told as missing; a master its
//   schema refuses is told naming the file once and the line;
// - a master measured so far out that its file could not hold the oblique surface normals is
//   refused at End and not written; one whose End succeeds loads again; one whose save a full
//   disk refuses is told so and leaves no master to load under its name;
// - a configuration file that cannot be rewritten on a full disk stays whole, and the
//   operator is told the master was saved but not recorded as the last one;
// - the master folder renamed away while the program runs: a run's Start, a load and a run's
//   End are told the file or folder is missing, in the system's words, and nothing told
//   before (the configuration's failed rewrite) is told again with it.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "../vekOrvaneProgram.h"
#include "plThread.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace vekOrvaneProgram;
using OrvaneLinkTestKit::RawClient;
namespace fs = std::filesystem;

constexpr const char* SECRET_CALIBRATION = "<TopSecret/>";
constexpr const char* OWNERS_MASTER = "<Master>the owner's own</Master>";

// One record per master measurement (one point).
std::string OnePointCalibration()
{
    return "<Sequence name=\"Sub\">\n<Record type=\"PtMeas\" label=\"1\">\n"
           "<Point><X>10</X><Y>20</Y><Z>1</Z><ER>1</ER></Point>\n</Record>\n</Sequence>\n";
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string AllLines(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + " | ";
    return all;
}

} // namespace

class OrvaneComparatorMasterNamesTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("master-names");
        m_masters = folder.File("masters");
        fs::create_directories(m_masters);
        std::error_code error;
        fs::create_directory_symlink(fs::path(ORVANE_PROGRAM).parent_path() / "Data", folder.File("Data"), error);
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(1, simulator.Start(ports[1], {}), "the simulator should start"))
            return false;
        // The configuration lives on a small file system of its own, reached through a link
        // under the program's name for it; it is filled up later.
        m_full = folder.File("full");
        fs::create_directories(m_full);
        m_mounted = mount("tmpfs", m_full.c_str(), "tmpfs", 0, "size=16k") == 0;
        m_configuration = Configuration(ports[0], ports[1], m_masters);
        WriteText(m_full + "/Orvane.cfg", m_configuration);
        fs::create_symlink(m_full + "/Orvane.cfg", folder.File("Orvane.cfg"), error);
        Child program(folder);
        program.Start({});
        if (!Assert(2, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                    ("the gauge should start: " + program.GetOutput()).c_str()))
        {
            program.Kill();
            Unmount();
            return false;
        }
        RawClient client;
        m_client = &client;
        if (Assert(3, client.ConnectAndSend(ports[0], ""), "a client should connect"))
        {
            Answered(Exchange("StartSession()"), "StartSession");
            Answered(Exchange("OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
            CheckSwapRace();
            CheckLetterCase();
            CheckUncarriedCharacters();
            CheckStartRefusals();
            CheckCalibrationText();
            CheckFarOutSave();
            CheckFullMasterSave();
            CheckFullConfiguration(program);
            CheckFolderGone();
        }
        m_client = nullptr;
        client.Close();
        Assert(90, program.SignalEnded(SIGTERM), "the gauge should end on SIGTERM");
        Unmount();
        return HasPassed();
    }

private:
    RawClient* m_client = nullptr;
    size_t m_seen = 0;
    int m_tag = 1;
    std::string m_masters;
    std::string m_full;
    std::string m_configuration;
    bool m_mounted = false;

    static std::string Configuration(int clientPort, int serverPort, const std::string& masters)
    {
        std::ostringstream text;
        text << "[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" << clientPort << "\n" << clientPort
             << "=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=" << serverPort
             << "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN
             << "\n[Logging]\nEnable=false\n[MasterData]\nDefaultPath=" << masters << "\n[Padding]\n";
        // Filled to a few bytes under a page: the LastSaved line takes the text over it.
        const size_t target = (text.str().size() / 4096 + 1) * 4096 - 6;
        for (int key = 0; text.str().size() + 128 < target; ++key)
            text << "P" << std::setw(5) << std::setfill('0') << key << "=" << std::string(57, 'x') << "\n";
        text << "Q=" << std::string(target - text.str().size() - 3, 'y') << "\n";
        return text.str();
    }

    void Unmount()
    {
        if (m_mounted)
            umount2(m_full.c_str(), MNT_DETACH);
        m_mounted = false;
    }

    // Sends the line under the next tag and waits for its "%" or error; the tag's lines.
    std::vector<std::string> Exchange(const std::string& command)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%05d", m_tag++);
        const std::string tag = std::string(text) + " ";
        m_client->Send(tag + command + "\r\n");
        std::vector<std::string> lines;
        const uint64_t end = Ticks() + 30000;
        while (Ticks() < end && !m_client->IsClosed())
        {
            const std::string& received = m_client->Poll();
            size_t next;
            while ((next = received.find('\n', m_seen)) != std::string::npos)
            {
                std::string line = received.substr(m_seen, next - m_seen);
                m_seen = next + 1;
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.compare(0, tag.size(), tag) == 0)
                    lines.push_back(line.substr(tag.size()));
            }
            if (!lines.empty() && lines.back() == "%")
                return lines;
            Sleep(1);
        }
        return lines;
    }

    // The error line of an answer; empty when it has none.
    static std::string ErrorLine(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            if (line.rfind("!", 0) == 0)
                return line;
        return std::string();
    }

    void Answered(const std::vector<std::string>& lines, const char* what)
    {
        Assert(4, !lines.empty() && lines.back() == "%" && ErrorLine(lines).empty(),
               (std::string(what) + " should succeed: " + AllLines(lines)).c_str());
    }

    // A master of one point under the name: its Start, its point and its End.
    std::vector<std::string> MasterRun(const std::string& name, const std::string& extra = std::string())
    {
        const std::vector<std::string> start =
            Exchange("YQCompare(State(Master), Action(Start), Name(" + name + ")" + extra + ")");
        if (start.empty() || start.back() != "%" || !ErrorLine(start).empty())
            return start;
        Exchange("PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))");
        return Exchange("YQCompare(Action(End))");
    }

    // The sub-folder and a link to the private folder trade places (renameat2 with
    // RENAME_EXCHANGE) as fast as they can while the client loads sub/x.cal and runs masters
    // sub/W<i> and sub/TPart: no answer tells what the private folder holds, nothing in it
    // is written or replaced, no file is left there.
    void CheckSwapRace()
    {
        const std::string priv = fs::path(m_masters).parent_path().string() + "/private";
        fs::create_directories(priv);
        chmod(priv.c_str(), 0700);
        WriteText(priv + "/x.cal", SECRET_CALIBRATION);
        WriteText(priv + "/TPart.mst", OWNERS_MASTER);
        fs::create_directories(m_masters + "/sub");
        WriteText(m_masters + "/sub/x.cal", OnePointCalibration());
        fs::create_directory_symlink(priv, m_masters + "/swap");
        // A master with a location, so calibration files are read at all.
        Answered(MasterRun("Base", ", SetCsyTransformation(PartCsy, 0,0,0,0,0,0)"), "the base master");
        const std::vector<std::string> before = FolderEntries(priv);

        std::atomic<bool> stop{false};
        std::atomic<long> swaps{0};
        const std::string sub = m_masters + "/sub";
        const std::string swap = m_masters + "/swap";
        platform::Thread swapper;
        swapper.Start(
            [&]
            {
                while (!stop)
                    if (renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) == 0)
                        ++swaps;
            });
        std::string leaked;
        int loaded = 0;
        int saved = 0;
        for (int round = 0; round < 300 && leaked.empty(); ++round)
        {
            const std::vector<std::string> calibration = Exchange("YQCompare(State(Calibrate), Action(Load), File(sub/x.cal))");
            if (AllLines(calibration).find("TopSecret") != std::string::npos)
                leaked = "round " + std::to_string(round) + ": the private calibration file was read: " + AllLines(calibration);
            loaded += !calibration.empty() && calibration.back() == "%" && ErrorLine(calibration).empty();
            // Each master keeps a location, so the next calibration load has one to go with.
            const std::vector<std::string> master = MasterRun(round % 3 == 0 ? "sub/TPart" : "sub/W" + std::to_string(round),
                                                              ", SetCsyTransformation(PartCsy, 0,0,0,0,0,0)");
            saved += !master.empty() && master.back() == "%" && ErrorLine(master).empty();
            if (FolderEntries(priv) != before || ReadText(priv + "/TPart.mst") != OWNERS_MASTER)
                leaked = "round " + std::to_string(round) + ": the private folder was written: " + AllLines(FolderEntries(priv));
        }
        stop = true;
        swapper.Wait();
        Assert(10, swaps > 0, "the sub-folder should have been swapped");
        Assert(11, leaked.empty(), leaked.c_str());
        // What was saved went into the sub-folder, wherever it stands now.
        std::string stray;
        for (const std::string& name : Sum(FolderEntries(sub), FolderEntries(swap)))
            if (name.rfind(".", 0) == 0)
                stray += " " + name;
        Assert(12, stray.empty(), ("no hidden new file should be left behind:" + stray).c_str());
        // Loads and saves kept working between the swaps (the answers were not all refusals).
        Assert(13, loaded > 0 && saved > 0,
               ("loads and saves should succeed while the sub-folder is in place: " + std::to_string(loaded) +
                " loads, " + std::to_string(saved) + " saves")
                   .c_str());
        // The sub-folder back under its name, the link gone.
        if (fs::is_symlink(sub))
            renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
        fs::remove(swap);
    }

    static std::vector<std::string> Sum(std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // PART1 and Part1 are two masters: loading one never reads the other, and a run under
    // one never replaces the other.
    void CheckLetterCase()
    {
        Answered(MasterRun("Part1"), "the master Part1");
        const std::string part1 = ReadText(m_masters + "/Part1.mst");
        const std::vector<std::string> load = Exchange("YQCompare(State(Master), Action(Load), Name(PART1))");
        const std::string expected = "! Error(3, 2015, \"Failed to locate file: PART1\", \"Machine in Error State\")";
        Assert(20, ErrorLine(load) == expected,
               ("loading PART1 should not find Part1.mst: expected " + expected + ", got " + AllLines(load)).c_str());
        Answered(MasterRun("PART1"), "the master PART1");
        Assert(21, Exists(m_masters + "/PART1.mst") && ReadText(m_masters + "/Part1.mst") == part1,
               "the run PART1 should write PART1.mst and leave Part1.mst as it was");

        // Links under another letter case that lead out of the folder: the exact names are
        // new or missing entries, never those links.
        const std::string priv = fs::path(m_masters).parent_path().string() + "/private";
        std::error_code error;
        fs::create_symlink(priv + "/TPart.mst", m_masters + "/LINKED.mst", error);
        fs::create_symlink(priv + "/TPart.mst", m_masters + "/GONE.mst", error);
        fs::create_symlink(priv + "/x.cal", m_masters + "/X.CAL", error);
        Answered(MasterRun("linked"), "the master linked beside a link LINKED.mst that leads out");
        Assert(22, Exists(m_masters + "/linked.mst") && fs::is_symlink(m_masters + "/LINKED.mst"),
               "the run linked should write linked.mst and leave the link LINKED.mst");
        const std::vector<std::string> missing = Exchange("YQCompare(State(Master), Action(Load), Name(gone))");
        const std::string located = "! Error(3, 2015, \"Failed to locate file: gone\", \"Machine in Error State\")";
        Assert(23, ErrorLine(missing) == located,
               ("loading gone beside a link GONE.mst that leads out: expected " + located + ", got " + AllLines(missing)).c_str());
        Answered(MasterRun("Base", ", SetCsyTransformation(PartCsy, 0,0,0,0,0,0)"), "the base master for x.cal");
        const std::vector<std::string> calibration = Exchange("YQCompare(State(Calibrate), Action(Load), File(x.cal))");
        const std::string calibrationMissing = "! Error(3, 2012, \"Failed to locate file: x.cal\", \"Machine in Error State\")";
        Assert(24, ErrorLine(calibration) == calibrationMissing,
               ("loading x.cal beside a link X.CAL that leads out: expected " + calibrationMissing + ", got " + AllLines(calibration)).c_str());
        fs::remove(m_masters + "/LINKED.mst", error);
        fs::remove(m_masters + "/GONE.mst", error);
        fs::remove(m_masters + "/X.CAL", error);
    }

    // A name holding a character no command carries is refused as malformed, naming that
    // character, on every road that names a master.
    void CheckUncarriedCharacters()
    {
        struct Row
        {
            const char* command;
            const char* character;
        };
        const Row rows[] = {
            {"YQCompare(State(Master), Action(Start), Name(Pr\xC3\xBC"
             "f#1))",
             "U+00FC"},
            {"YQCompare(State(Master), Action(Start), Name(gauge#2))", "'#'"},
            {"YQCompare(State(Master), Action(Load), Name(Pr\xC3\xBC"
             "fmittel))",
             "U+00FC"},
            {"YQCompare(State(Master), Action(Load), Name(Part&1))", "'&'"},
            // A tab or another control character is no blank: named by its code point.
            {"YQCompare(State(Master), Action(Load), Name(Part\t1))", "U+0009"},
            {"YQCompare(State(Master), Action(Start), Name(Part\x01"
             "1))",
             "U+0001"},
            {"YQCompare(State(Master), Action(Load), Name(Part\xF0\x9F\x98\x80))", "U+1F600"},
            // Bytes that are no character's shortest form are named as the bytes they are.
            {"YQCompare(State(Master), Action(Load), Name(Part\xC0\x80"
             "1))",
             "0xC0"},
            {"YQCompare(State(Master), Action(Load), Name(Part\xED\xA0\x80"
             "1))",
             "0xED"},
            {"YQCompare(State(Master), Action(Load), Name(Part\xF4\x90\x80\x80))", "0xF4"},
            {"YQCompare(State(Master), Action(Load), Name(Part\xFF))", "0xFF"},
        };
        for (const Row& row : rows)
        {
            const std::string refused = ErrorLine(Exchange(row.command));
            Assert(85,
                   refused.rfind("! Error(3, 2005, \"Malformed Command", 0) == 0 &&
                       refused.find(std::string("holds ") + row.character) != std::string::npos,
                   (std::string(row.command) + ": should be refused 2005 naming the character " + row.character +
                    ", got " + refused)
                       .c_str());
        }
    }

    static bool Exists(const std::string& path)
    {
        std::error_code error;
        return fs::exists(path, error);
    }

    // Start refuses, naming the master as given, where the save could never be made; a name
    // of 255 bytes with its suffix is saved.
    void CheckStartRefusals()
    {
        fs::create_directories(m_masters + "/Dir.mst");
        WriteText(m_masters + "/Locked.mst", OWNERS_MASTER);
        chmod((m_masters + "/Locked.mst").c_str(), 0444);
        fs::create_directories(m_masters + "/ro");
        const bool readOnlyMount = mount("tmpfs", (m_masters + "/ro").c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        struct Row
        {
            std::string name;
            std::string why; // empty: the run is saved
            bool needsMount;
        };
        const std::string longest(251, 'L'); // 255 bytes with ".mst"
        const Row rows[] = {
            {"ro/W", "its folder cannot be written: Read-only file system", true},
            {"Dir", "a folder has its name", false},
            {"Locked", "the file is read-only", false},
            {"nosuch/W", "its folder does not exist: nosuch", false},
            {std::string(252, 'M'), "its file's name, with the suffix, has 256 characters: more than 255", false},
            {longest, "", false},
            {std::string(244, 'S'), "", false},
        };
        for (const Row& row : rows)
        {
            if (row.needsMount && !readOnlyMount)
            {
                std::printf("skipped %s: a read-only file system cannot be mounted here\n", row.name.c_str());
                continue;
            }
            const std::vector<std::string> answer = MasterRun(row.name);
            const std::string shown = row.name.size() > 20 ? row.name.substr(0, 3) + "... (" + std::to_string(row.name.size()) + ")" : row.name;
            if (row.why.empty())
            {
                Assert(30, !answer.empty() && answer.back() == "%" && ErrorLine(answer).empty() && Exists(m_masters + "/" + row.name + ".mst"),
                       (shown + ": the master should be saved: " + AllLines(answer)).c_str());
                continue;
            }
            const std::string expected = "! Error(3, 2014, \"Master file cannot be written: " + row.name + ", " + row.why +
                                         "\", \"Machine in Error State\")";
            Assert(31, ErrorLine(answer) == expected,
                   (shown + ": expected " + expected + ", got " + AllLines(answer)).c_str());
        }
        Assert(32, ReadText(m_masters + "/Locked.mst") == OWNERS_MASTER, "the read-only master should be left as it was");
        if (readOnlyMount)
        {
            umount2((m_masters + "/ro").c_str(), MNT_DETACH);
            CheckEndText();
        }
    }

    // The folder turns read-only between Start and End: End's refusal names the master as the
    // client gave it, never the master folder's own path.
    void CheckEndText()
    {
        const std::string late = m_masters + "/late";
        fs::create_directories(late);
        Answered(Exchange("YQCompare(State(Master), Action(Start), Name(late/W))"), "the master run late/W");
        Exchange("PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))");
        const bool mounted = mount("tmpfs", late.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        const std::vector<std::string> end = Exchange("YQCompare(Action(End))");
        if (mounted)
            umount2(late.c_str(), MNT_DETACH);
        const std::string expected = "! Error(3, 2014, \"I/O error : Read-only file system: late/W\", \"Machine in Error State\")";
        Assert(33, ErrorLine(end) == expected, ("End in a folder turned read-only: expected " + expected + ", got " + AllLines(end)).c_str());
    }

    // A calibration file that is no XML: one text, the file named once as the client gave it.
    void CheckCalibrationText()
    {
        Answered(MasterRun("Base", ", SetCsyTransformation(PartCsy, 0,0,0,0,0,0)"), "the base master again");
        WriteText(m_masters + "/sub/bad.cal", "this is no XML");
        const std::vector<std::string> answer = Exchange("YQCompare(State(Calibrate), Action(Load), File(sub/bad.cal))");
        const std::string head = "! Error(3, 2012, \"File Invalid: sub/bad.cal: line 1: parser error : ";
        const std::string text = ErrorLine(answer);
        size_t named = 0;
        for (size_t at = text.find("bad.cal"); at != std::string::npos; at = text.find("bad.cal", at + 1))
            ++named;
        Assert(40, text.compare(0, head.size(), head) == 0 && named == 1,
               ("the calibration error should begin " + head + " and name the file once, got " + text).c_str());
        // A part longer than any name the file system takes: no such file, as the client is told.
        const std::string tooLong = "sub/" + std::string(256, 'c');
        const std::string missing = "! Error(3, 2012, \"Failed to locate file: " + tooLong + "\", \"Machine in Error State\")";
        const std::string got = ErrorLine(Exchange("YQCompare(State(Calibrate), Action(Load), File(" + tooLong + "))"));
        Assert(41, got == missing, ("a calibration name of 256 bytes should be told as missing, got " + got).c_str());
        // A master that is well-formed XML but not of the master's schema (a value that is no
        // number), and one of the wrong structure: the refusal names the file once, as the
        // client gave it, and the line.
        const struct
        {
            const char* name;
            std::string text;
            const char* fault;
        } schemaFaults[] = {
            {"sub/NoNumber",
             "<Master><Measurements><Measurement tag=\"1\"><MeasuredData>\n<Point><VectorPoint num=\"1\">"
             "<Coordinate><X>0x1p3</X><Y>0</Y><Z>0</Z></Coordinate><Vector><I>0</I><J>0</J><K>1</K></Vector>"
             "</VectorPoint></Point></MeasuredData></Measurement></Measurements></Master>\n",
             "line 2: Schemas validity error : Element 'X'"},
            {"sub/Wrong", "<MeasuredData>\n<Master/>\n</MeasuredData>\n", "line 1: Schemas validity error : "},
        };
        for (const auto& fault : schemaFaults)
        {
            WriteText(m_masters + "/" + fault.name + ".mst", fault.text);
            const std::string refused =
                ErrorLine(Exchange(std::string("YQCompare(State(Master), Action(Load), Name(") + fault.name + "))"));
            const std::string begins =
                std::string("! Error(3, 2015, \"File Invalid: ") + fault.name + ": " + fault.fault;
            const std::string bare = std::string(fault.name).substr(4);
            size_t named = 0;
            for (size_t at = refused.find(bare); at != std::string::npos; at = refused.find(bare, at + 1))
                ++named;
            Assert(42, refused.compare(0, begins.size(), begins) == 0 && named == 1,
                   ("a master its schema refuses should be told beginning " + begins +
                    " and naming the file once, got " + refused)
                       .c_str());
        }
    }

    // A master measured far out with an oblique direction: a master whose End succeeds loads
    // again; one whose file could not hold its surface normals is refused at End and left
    // unwritten, never saved to be refused at every later load.
    void CheckFarOutSave()
    {
        for (const char* far : {"1e6", "1e8", "1e9"})
        {
            const std::string name = std::string("Far") + far;
            Answered(Exchange("YQCompare(State(Master), Action(Start), Name(" + name + "))"), "a far-out master run");
            Exchange(std::string("PtMeas(X(") + far + "), Y(" + far + "), Z(1), IJK(0.6,0.8,0))");
            const std::string ended = ErrorLine(Exchange("YQCompare(Action(End))"));
            const bool written = fs::exists(m_masters + "/" + name + ".mst");
            if (!ended.empty())
            {
                Assert(43, !written && ended.find("too far out") != std::string::npos,
                       (name + ": a refused End should say why and write no file, got " + ended).c_str());
                continue;
            }
            // Another master first, so the load reads the file.
            Exchange("YQCompare(State(Master), Action(Load), Name(Base))");
            const std::string loaded =
                ErrorLine(Exchange("YQCompare(State(Master), Action(Load), Name(" + name + "))"));
            Assert(44, written && loaded.empty(),
                   (name + ": a master saved at End should load again, got " + loaded).c_str());
        }
    }

    // A master run whose save a full disk refuses is told so, and leaves no master: a load of
    // its name then finds no file, never the unsaved master answered as loaded.
    void CheckFullMasterSave()
    {
        const std::string tiny = m_masters + "/tiny";
        fs::create_directories(tiny);
        if (mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=16k") != 0)
        {
            std::printf("skipped the full master folder: no file system can be mounted here\n");
            return;
        }
        Answered(Exchange("YQCompare(State(Master), Action(Start), Name(tiny/Big))"), "a master run on a small disk");
        for (int point = 0; point < 100; ++point)
            Exchange("PtMeas(X(" + std::to_string(10 + point) + "), Y(20), Z(0), IJK(0,0,1))");
        const std::string ended = ErrorLine(Exchange("YQCompare(Action(End))"));
        Assert(45,
               ended.find("2014") != std::string::npos && ended.find("No space left on device") != std::string::npos,
               ("the End should say the disk is full, got " + ended).c_str());
        const std::string loaded = ErrorLine(Exchange("YQCompare(State(Master), Action(Load), Name(tiny/Big))"));
        Assert(
            46, loaded.find("Failed to locate file: tiny/Big") != std::string::npos,
            ("the unsaved master should not load, got " + (loaded.empty() ? std::string("success") : loaded)).c_str());
        umount2(tiny.c_str(), MNT_DETACH);
    }

    // The configuration's file system is full: the End that saves a master is answered, the
    // master is saved, the configuration is left whole and the operator is told.
    void CheckFullConfiguration(Child& program)
    {
        if (!m_mounted)
        {
            std::printf("skipped the full configuration: no file system can be mounted here\n");
            return;
        }
        // Written anew without LastSaved: the line the save adds takes it over a page.
        WriteText(m_full + "/Orvane.cfg", m_configuration);
        {
            std::ofstream fill(m_full + "/fill", std::ios::binary);
            const std::string block(1024, 'f');
            while (fill.write(block.data(), block.size()) && fill.flush())
            {
            }
        }
        const std::vector<std::string> answer = MasterRun("Saved");
        Assert(50, !answer.empty() && answer.back() == "%" && ErrorLine(answer).empty() && Exists(m_masters + "/Saved.mst"),
               ("the master should be saved: " + AllLines(answer)).c_str());
        Assert(51, ReadText(m_full + "/Orvane.cfg") == m_configuration,
               ("the configuration should be left whole: " + std::to_string(ReadText(m_full + "/Orvane.cfg").size()) +
                " bytes, was " + std::to_string(m_configuration.size()))
                   .c_str());
        Assert(52, program.WaitOutput("could not be recorded as LastSaved", 10000),
               ("the operator should be told: " + program.GetOutput().substr(program.GetOutput().size() > 2000 ? program.GetOutput().size() - 2000 : 0)).c_str());
    }

    // The master folder is renamed away while the program runs (and put back after each row):
    // what the client is told names the missing file or folder as the system does.
    void CheckFolderGone()
    {
        const std::string away = m_masters + "-away";
        struct Row
        {
            const char* what;
            bool beforeStart; // the folder goes before the Start (or the command), else before the End
            std::string command;
            std::string expected;
        };
        const Row rows[] = {
            {"a master run's Start", true, "",
             "! Error(3, 2014, \"Master file cannot be written: Gone, the master folder does not exist\", \"Machine in Error State\")"},
            {"a master run's End", false, "",
             "! Error(3, 2014, \"I/O error : No such file or directory: Gone\", \"Machine in Error State\")"},
            {"a master's load", true, "YQCompare(State(Master), Action(Load), Name(Base))",
             "! Error(3, 2015, \"Failed to locate file: Base\", \"Machine in Error State\")"},
        };
        for (const Row& row : rows)
        {
            std::vector<std::string> answer;
            if (row.command.empty() && !row.beforeStart)
            {
                Answered(Exchange("YQCompare(State(Master), Action(Start), Name(Gone))"), "the master run Gone");
                Exchange("PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))");
                rename(m_masters.c_str(), away.c_str());
                answer = Exchange("YQCompare(Action(End))");
            }
            else
            {
                rename(m_masters.c_str(), away.c_str());
                answer = row.command.empty() ? MasterRun("Gone") : Exchange(row.command);
            }
            rename(away.c_str(), m_masters.c_str());
            Assert(60, ErrorLine(answer) == row.expected,
                   (std::string(row.what) + " with the master folder gone: expected " + row.expected + ", got " + AllLines(answer)).c_str());
        }
        Assert(61, !Exists(m_masters + "/Gone.mst"), "no master Gone should be saved");
    }
};

VEK_REGISTER_UTEST(OrvaneComparatorMasterNamesTest);
