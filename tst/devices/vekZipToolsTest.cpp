// The archiver against the zip and unzip programs: what it writes passes "unzip -t" and
// unpacks to the same bytes, and what "zip" writes unpacks through it; names in UTF-8 and an
// empty file included. Unsafe and damaged archives: items named with ".." or an absolute path
// are skipped and reported, never written outside the folder; a cut or damaged archive is
// reported, naming what was unpacked, and leaves no partial file. A destination with planted
// links is never written through, an item named "." is skipped, and permissions pass the umask.

#include "vekFileName.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekZip.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Files of the tree the tests zip, relative to its folder, and their contents.
struct TreeFile
{
    // Path with forward slashes. CompareTree joins it to the folder under test, so the same entry
    // serves for writing the source and for checking an unpacked copy.
    std::string name;
    std::string bytes;
};

// Covers the cases that differ for an archiver: short text, no bytes at all, a name outside ASCII,
// a file several folders down and a name with spaces. The entries are read by position in one
// place: TestOursToUnzip takes tree[2] as the UTF-8 name, so inserting an entry before it breaks
// check 12.
std::vector<TreeFile> MakeTree()
{
    std::string binary;
    uint32_t value = 67;
    // A linear congruential generator, wrapping modulo 2^32, gives the same 300000 bytes on each
    // run, so a failure can be repeated. The top byte is taken because the low bits of such a
    // generator repeat after short periods. The result hardly compresses and is larger than the
    // 65536-byte buffer of ReadBytes.
    for (int i = 0; i < 300000; ++i) {
        value = value * 1664525u + 1013904223u;
        binary += static_cast<char>(value >> 24);
    }
    // The UTF-8 literal is cut into pieces because a hex escape takes in every hex digit that
    // follows: without the cut, "\x9C" would run on into the "be" of the next letters, and "\xBC"
    // into the "f".
    return {
        {"tree/plain.txt", "A line of text\nand another\n"},
        {"tree/empty.bin", ""},
        {"tree/\xC3\x9C" "berpr\xC3\xBC" "fung \xC3\xB1 \xE6\x97\xA5\xE6\x9C\xAC.txt", "UTF-8 name\n"},
        {"tree/sub/folder/random.dat", binary},
        {"tree/sub/Copy of plain.txt", "A line of text\nand another\n"},
    };
}

// Replaces a file that exists already, which TestExtending uses to change b.txt between two
// archives. A failure to create the parent folders is not answered by itself; it shows when fopen
// then fails.
bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed after a short write too. Its answer counts
    // because buffered bytes may fail to reach the disk only at that point.
    return std::fclose(file) == 0 && written;
}

// A missing file and an empty one both give an empty string; a caller that must tell them apart
// passes found, as CompareTree does for tree/empty.bin.
std::string ReadBytes(const std::string& path, bool* found = nullptr)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (found != nullptr)
        *found = file != nullptr;
    if (file == nullptr)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// Inside single quotes the shell takes each character as it is, except the quote itself. That one
// is written by closing the quotes, adding an escaped quote and opening them again: a'b becomes
// 'a'\''b'.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The standard output and exit code of a shell command.
int RunTool(const std::string& command, std::string& output)
{
    output.clear();
    // Error output is joined to the standard output so that a failed check can show what the tool
    // complained about. In a command with a pipe the exit code is that of the last program, so
    // callers that pipe unzip into wc or sort check the text and not the code.
    FILE* pipe = popen(("LC_ALL=C.UTF-8 " + command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // A tool ended by a signal has no exit code and gives -1, the same answer as a pipe that could
    // not be opened, so a comparison with 0 fails in both cases.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The CRC-32 that ZIP stores, computed bit by bit without a table. No bytes give 0, since the
// start value is only inverted back, so an empty RawItem gets the right checksum whichever way it
// is chosen.
uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    // Bytes are taken unsigned; a negative char would be sign-extended and flip the upper 24 bits
    // of crc as well.
    for (unsigned char b : bytes) {
        crc ^= b;
        // The term 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied just when a 1 is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Low byte first, the byte order of ZIP on any machine. Bits above the lowest 16 are dropped
// without notice, so names and item counts must stay below 65536.
void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first: 0x04034b50 comes out as the bytes 50 4B 03 04, which is "PK" followed by 3 and
// 4.
void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A ZIP archive of stored items made byte by byte, so that it can hold names and checksums no
// archiver writes. An item's crc of 0 means its true checksum.
struct RawItem
{
    std::string name;
    std::string bytes;
    uint32_t crc = 0;
    uint32_t mode = 0; // Unix permission bits kept in the item; 0 for none
};

// Builds the local headers with their data in out and the matching directory entries in central,
// then joins them. Both records of an item are filled from the same values, so a wrong crc given
// by a test stands in both and shows only against the data.
std::string MakeRawArchive(const std::vector<RawItem>& items)
{
    std::string out;
    std::string central;
    for (const RawItem& item : items) {
        const uint32_t crc = item.crc != 0 ? item.crc : Crc32(item.bytes);
        // Must be taken before the header is written, as the directory entry points to the
        // header's first byte. A header has 30 fixed bytes, so after "one.txt" with the content
        // "first" the next item starts at 30 + 7 + 5 = 42.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        // The lowest valid DOS date: day 1 in the low five bits, month 1 above them and year 0,
        // counted from 1980. A zero here would mean month 0 and day 0.
        Put16(out, 0x21);
        Put32(out, crc);
        Put32(out, static_cast<uint32_t>(item.bytes.size()));
        Put32(out, static_cast<uint32_t>(item.bytes.size()));
        Put16(out, static_cast<uint32_t>(item.name.size()));
        Put16(out, 0);
        out += item.name + item.bytes;
        Put32(central, 0x02014b50);
        // The high byte names the system whose attributes the entry carries, and 3 is Unix. It is
        // set only along with a mode, since it tells a reader that the upper half of the external
        // attributes below holds Unix permissions.
        Put16(central, item.mode != 0 ? (3 << 8) | 20 : 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, static_cast<uint32_t>(item.bytes.size()));
        Put32(central, static_cast<uint32_t>(item.bytes.size()));
        Put16(central, static_cast<uint32_t>(item.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        // The mode sits in the upper 16 bits, with the regular-file type added: 0777 becomes
        // 0100777, or 0x81FF, and is stored as 0x81FF0000.
        Put32(central, item.mode != 0 ? (0100000 | item.mode) << 16 : 0);
        Put32(central, offset);
        central += item.name;
    }
    // Taken before central is appended, while the size of out is still the place where the
    // directory starts. The closing record needs this value to lead a reader there.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(items.size()));
    Put16(out, static_cast<uint32_t>(items.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// Looks for a whole entry, not a part of one, so "." does not match "./". CompareWithCase is used
// as a yes-or-no answer, true on a match, unlike strcmp.
bool Contains(const vekStringArray& list, const std::string& text)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetString(i).CompareWithCase(text.c_str()))
            return true;
    return false;
}
} // namespace

// The tests share one scratch folder and build on each other's files, so their order in Run
// matters. Check numbers are grouped in tens, a group for each test, which lets a reported number
// lead to its test; the groups do not follow the order of the calls.
class vekZipToolsTest : public vekUTest
{
public:
    bool Run() override
    {
        // Lives until the end of Run, because each test below works under its path.
        vekUTestScratchFolder scratch("orvane-zip");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return HasPassed();
        m_folder = scratch.GetPath().GetString();
        const std::vector<TreeFile> tree = MakeTree();
        for (const TreeFile& file : tree)
            Assert(2, WriteBytes(m_folder + "/source/" + file.name, file.bytes), "a file of the tree could not be written");

        // This call must come before TestDamaged, which cuts the ours.zip written here. In the
        // same way TestExtending must come before TestFailedWrite, which uses its extended.zip and
        // its "extend" folder. The first two tests also need the source tree written above.
        TestOursToUnzip(tree);
        TestZipToOurs(tree);
        TestExtending();
        TestUnsafeNames();
        TestPlantedDestination();
        TestDamaged();
        TestFailedWrite();
        TestDottedNames();
        TestNameFlags();
        return HasPassed();
    }

private:
    // Path of the scratch folder, set in Run before the first test. The tests append names that
    // start with "/".
    std::string m_folder;

    // Reports each file of the tree under the same check number, so the message is what tells
    // which file failed and whether it was missing or had other bytes. Files in the folder that
    // the tree does not name go unnoticed.
    void CompareTree(int check, const std::vector<TreeFile>& tree, const std::string& folder, const char* who)
    {
        for (const TreeFile& file : tree) {
            bool found = false;
            const std::string bytes = ReadBytes(folder + "/" + file.name, &found);
            vekString message;
            message.Format("%s: %s is %s", who, file.name.c_str(),
                           !found ? "missing" : bytes == file.bytes ? "right" : "different");
            Assert(check, found && bytes == file.bytes, message);
        }
    }

    // The archiver's archive passes unzip's test and unpacks to the same bytes and names.
    void TestOursToUnzip(const std::vector<TreeFile>& tree)
    {
        const std::string archive = m_folder + "/ours.zip";
        // This archiver still exists while unzip reads the file, so the checks also require that
        // the archive is complete on disk once ZipPath returns.
        vekZip zip{vekFileName(archive.c_str())};
        // The root folder given with a closing separator.
        Assert(10, zip.ZipPath(vekFileName((m_folder + "/source/").c_str()), vekFileName("tree")) == 0,
               "ZipPath of the tree failed");
        std::string output;
        const int tested = RunTool("unzip -t " + ShellQuoted(archive), output);
        vekString message;
        message.Format("unzip -t refused the archive (exit %d): %s", tested, output.c_str());
        Assert(11, tested == 0, message);
        RunTool("unzip -Z1 " + ShellQuoted(archive), output);
        message.Format("unzip does not list the UTF-8 name as written: %s", output.c_str());
        Assert(12, output.find(tree[2].name) != std::string::npos, message);
        // The option -o keeps unzip from asking before it replaces a file, a question that would
        // have nobody to answer it in a test run.
        const int unpacked = RunTool("unzip -q -o " + ShellQuoted(archive) + " -d " + ShellQuoted(m_folder + "/by-unzip"), output);
        Assert(13, unpacked == 0, "unzip could not unpack the archive");
        CompareTree(14, tree, m_folder + "/by-unzip", "unpacked by unzip");
        Assert(15, fs::is_directory(m_folder + "/by-unzip/tree/sub/folder"), "the folder items were not unpacked");
    }

    // What zip writes unpacks through the archiver, every item counted.
    void TestZipToOurs(const std::vector<TreeFile>& tree)
    {
        const std::string archive = m_folder + "/theirs.zip";
        std::string output;
        // Zipping from inside the source folder makes the stored names start with "tree/", as the
        // names in the tree do; otherwise CompareTree would look in the wrong place.
        const int zipped = RunTool("cd " + ShellQuoted(m_folder + "/source") + " && zip -q -r " + ShellQuoted(archive) + " tree", output);
        if (!Assert(20, zipped == 0, "zip could not make the archive"))
            return;
        const std::string target = m_folder + "/by-ours";
        // Unzip does not make its destination: a missing one is answered with ZIP_NO_DESTINATION,
        // as check 64 shows.
        fs::create_directory(target);
        vekZip zip{vekFileName(archive.c_str())};
        int count = 0;
        const int result = zip.Unzip(vekFileName(target.c_str()), count);
        vekString message;
        message.Format("Unzip of zip's archive answered %d: %s", result, zip.GetError().GetString());
        Assert(21, result == 0, message);
        // One name a line, so the line count is the item count. Folders are items too: the tree's
        // five files and three folders give 8, and Unzip has to count the same.
        RunTool("unzip -Z1 " + ShellQuoted(archive) + " | wc -l", output);
        message.Format("Unzip counted %d items, unzip lists %s", count, output.c_str());
        Assert(22, count == std::stoi(output), message);
        CompareTree(23, tree, target, "unpacked by the archiver");

        // zip's archive extended by the archiver keeps zip's items and passes unzip's test.
        WriteBytes(m_folder + "/more/added.txt", "added");
        vekStringArray names;
        names.Add("added.txt");
        vekZip extend{vekFileName(archive.c_str()), vekFileName((m_folder + "/more").c_str())};
        Assert(24, extend.ZipFiles(names) == 0, "extending zip's archive failed");
        const int tested = RunTool("unzip -t " + ShellQuoted(archive), output);
        message.Format("unzip -t refused zip's archive extended (exit %d): %s", tested, output.c_str());
        Assert(25, tested == 0, message);
        // One file was added under a new name, so 8 items become 9. The number is compared with
        // the count from Unzip, which check 22 has matched to the list.
        RunTool("unzip -Z1 " + ShellQuoted(archive) + " | wc -l", output);
        Assert(26, std::stoi(output) == count + 1, "the extended archive should hold one item more");
    }

    // A second archiver on an existing archive adds to it; an item of the same name is replaced.
    void TestExtending()
    {
        const std::string folder = m_folder + "/extend";
        WriteBytes(folder + "/a.txt", "first a");
        WriteBytes(folder + "/b.txt", "first b");
        const std::string archive = m_folder + "/extended.zip";
        vekStringArray names;
        names.Add("a.txt");
        names.Add("b.txt");
        {
            // The inner block ends this archiver before the next one is made, so the second can
            // know the first items only from the archive on disk.
            vekZip zip{vekFileName(archive.c_str()), vekFileName(folder.c_str())};
            zip.ZipFiles(names);
        }
        WriteBytes(folder + "/b.txt", "second b");
        WriteBytes(folder + "/c.txt", "new c");
        names.RemoveAll();
        names.Add("b.txt");
        names.Add("c.txt");
        vekZip zip{vekFileName(archive.c_str()), vekFileName(folder.c_str())};
        Assert(30, zip.ZipFiles(names) == 0, "extending the archive failed");
        std::string output;
        Assert(31, RunTool("unzip -t " + ShellQuoted(archive), output) == 0, "unzip -t refused the extended archive");
        // Sorting leaves the order of items in the archive open, and tr joins the lines, which is
        // why the expected text ends in a space. If b.txt were added instead of replaced, it would
        // be listed twice.
        RunTool("unzip -Z1 " + ShellQuoted(archive) + " | sort | tr '\\n' ' '", output);
        AssertText(32, output.c_str(), "a.txt b.txt c.txt ", "the extended archive should hold each name once");
        RunTool("unzip -p " + ShellQuoted(archive) + " b.txt", output);
        AssertText(33, output.c_str(), "second b", "the replaced item should hold the new content");
        RunTool("unzip -p " + ShellQuoted(archive) + " a.txt", output);
        AssertText(34, output.c_str(), "first a", "the kept item should hold its content");
    }

    // Items that would land outside the folder are skipped and reported; the others are
    // unpacked, and the answer is not success.
    void TestUnsafeNames()
    {
        // The destination lies two levels below the scratch folder so that a step up still lands
        // inside it: "../escape.txt" would become unsafe/escape.txt, where check 42 looks for it.
        const std::string target = m_folder + "/unsafe/inside";
        fs::create_directories(target);
        const std::string absolute = m_folder + "/unsafe/absolute.txt";
        const std::string archive = m_folder + "/unsafe.zip";
        // Safe items stand between and after the unsafe ones, which shows that a skip does not end
        // the unpacking. "ok/../../escape2.txt" starts harmlessly and leaves the folder only when
        // its steps are added up, and the name with a backslash must be refused although Unix
        // allows that character in a file name.
        WriteBytes(archive, MakeRawArchive({{"../escape.txt", "out"},
                                            {absolute, "out"},
                                            {"ok/first.txt", "in"},
                                            {"ok/../../escape2.txt", "out"},
                                            {"..\\escape3.txt", "out"},
                                            {"last.txt", "in"}}));
        vekZip zip{vekFileName(archive.c_str())};
        int count = 0;
        const int result = zip.Unzip(vekFileName(target.c_str()), count);
        Assert(40, result == vekZip::ZIP_ITEM_FAILED, "skipping items should not answer success");
        Assert(41, count == 6, "the count should be every item of the archive");
        for (const char* outside : {"/unsafe/escape.txt", "/escape.txt", "/unsafe/escape2.txt", "/unsafe/escape3.txt"})
            Assert(42, !fs::exists(m_folder + outside), (std::string("written outside the folder: ") + outside).c_str());
        Assert(43, !fs::exists(absolute), "an absolute name was written");
        AssertText(44, ReadBytes(target + "/ok/first.txt").c_str(), "in", "a safe item before the unsafe ones");
        AssertText(45, ReadBytes(target + "/last.txt").c_str(), "in", "a safe item after the unsafe ones");
        // Four of the six items are skipped: the two that start with a step up, the absolute one
        // and the one that steps up after "ok".
        Assert(46, zip.GetSkipped().GetCount() == 4 && Contains(zip.GetSkipped(), "../escape.txt") &&
                       Contains(zip.GetSkipped(), absolute),
               "the skipped items should be named");
        Assert(47, zip.GetError().Find("../escape.txt") >= 0, "the report should name the skipped items");
    }

    // A destination where another user planted links, and an archive whose items name the
    // folder itself and carry open permissions: nothing is written through a link, an item
    // named "." is skipped like the unsafe ones and the items after it are still unpacked,
    // and the permissions are what the umask lets through.
    void TestPlantedDestination()
    {
        const std::string target = m_folder + "/planted/inside";
        const std::string elsewhere = m_folder + "/planted/elsewhere";
        fs::create_directories(target);
        fs::create_directories(elsewhere);
        WriteBytes(elsewhere + "/victim.txt", "theirs");
        std::error_code error;
        // One link stands for a folder and one for a file, since they are met differently: the
        // first lies on the way to linked/owned.txt, the second is itself the place where
        // victim.txt would go.
        fs::create_directory_symlink(elsewhere, target + "/linked", error);
        fs::create_symlink(elsewhere + "/victim.txt", target + "/victim.txt", error);
        const std::string archive = m_folder + "/planted.zip";
        // Only open.txt carries a mode; its 0 for the checksum asks for the true one. Four of the
        // seven items are to be skipped, and ordinary files follow each of the items that name the
        // folder itself.
        WriteBytes(archive, MakeRawArchive({{"linked/owned.txt", "out"},
                                            {"victim.txt", "out"},
                                            {"open.txt", "open", 0, 0777},
                                            {".", ""},
                                            {"first.txt", "in"},
                                            {"./", ""},
                                            {"last.txt", "in"}}));
        // The umask belongs to the whole process, so it is put back right after Unzip, before any
        // check can leave or a later test creates files. With 027 the stored 0777 becomes 0777 &
        // ~027 = 0750.
        const mode_t kept = umask(027);
        vekZip zip{vekFileName(archive.c_str())};
        int count = 0;
        const int result = zip.Unzip(vekFileName(target.c_str()), count);
        umask(kept);
        Assert(70, result == vekZip::ZIP_ITEM_FAILED, ("skipping items should not answer success; error: " + std::string(zip.GetError())).c_str());
        AssertText(71, ReadBytes(target + "/first.txt").c_str(), "in", "the item after one named \".\"");
        AssertText(72, ReadBytes(target + "/last.txt").c_str(), "in", "the last item, after the skipped ones");
        AssertText(73, ReadBytes(elsewhere + "/victim.txt").c_str(), "theirs", "the file a planted link points to");
        Assert(74, !fs::exists(elsewhere + "/owned.txt"), "an item was written through a planted folder link");
        // The mask leaves the nine permission bits. If open.txt is missing, status gives unknown
        // permissions, which the mask turns into 0777, so check 75 fails in that case as well.
        const fs::perms perms = fs::status(target + "/open.txt", error).permissions() & fs::perms::all;
        char message[160];
        std::snprintf(message, sizeof message, "an item stored with mode 0777 unpacked under umask 027 has mode %03o, expected 0750",
                      static_cast<unsigned>(perms));
        Assert(75, perms == (fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec), message);
        Assert(76, zip.GetSkipped().GetCount() == 4 && Contains(zip.GetSkipped(), ".") && Contains(zip.GetSkipped(), "./") && Contains(zip.GetSkipped(), "linked/owned.txt") &&
                       Contains(zip.GetSkipped(), "victim.txt"),
               ("the skipped items should be \".\", \"./\", the item below the folder link and the one on the file link; error: " +
                std::string(zip.GetError())).c_str());
    }

    // A cut archive cannot be opened; a damaged item stops the unpacking, is not left half
    // written, and the report names what was unpacked before it.
    void TestDamaged()
    {
        // A ZIP file is found through the directory at its end, so the first half holds item data
        // but nothing that leads to it.
        const std::string whole = ReadBytes(m_folder + "/ours.zip");
        const std::string cut = m_folder + "/cut.zip";
        WriteBytes(cut, whole.substr(0, whole.size() / 2));
        const std::string target = m_folder + "/damaged";
        fs::create_directory(target);
        vekZip cutZip{vekFileName(cut.c_str())};
        // Starts at -1 so that check 50 can see Unzip set it to 0 on failure. The && makes sure
        // that the call has finished before count is read.
        int count = -1;
        Assert(50, cutZip.Unzip(vekFileName(target.c_str()), count) == vekZip::ZIP_CANNOT_OPEN && count == 0,
               "a cut archive should not open");
        Assert(51, !cutZip.GetError().IsEmpty(), "a cut archive should be reported");
        Assert(52, fs::is_empty(target), "nothing should be unpacked from a cut archive");

        const std::string archive = m_folder + "/damaged.zip";
        // The third item is damaged only in its checksum; names, sizes and data agree. The fault
        // can therefore be known only once the data has been read, which is when a file may
        // already stand on disk and has to be removed. Unlike a skipped name, it ends the
        // unpacking, so four.txt must not appear.
        WriteBytes(archive, MakeRawArchive({{"one.txt", "first"}, {"two.txt", "second"},
                                            {"three.txt", "third, damaged", 0x12345678}, {"four.txt", "fourth"}}));
        vekZip zip{vekFileName(archive.c_str())};
        const int result = zip.Unzip(vekFileName(target.c_str()), count);
        Assert(53, result == vekZip::ZIP_ITEM_FAILED, "a damaged item should fail the unpacking");
        const vekString& error = zip.GetError();
        Assert(54, error.Find("three.txt") >= 0 && error.Find("one.txt, two.txt") >= 0,
               (vekString("the report should name the damaged item and what was unpacked: ") + error).GetString());
        Assert(55, !fs::exists(target + "/three.txt"), "the damaged item was left half written");
        Assert(56, !fs::exists(target + "/four.txt"), "unpacking should stop at the damaged item");
        Assert(57, zip.GetUnpacked().GetCount() == 2, "two items were unpacked before the damaged one");
    }

    // A name that does not exist fails the call and leaves an existing archive as it was.
    void TestFailedWrite()
    {
        const std::string archive = m_folder + "/extended.zip";
        const std::string before = ReadBytes(archive);
        vekZip zip{vekFileName(archive.c_str()), vekFileName((m_folder + "/extend").c_str())};
        vekStringArray names;
        // A file that exists comes first, so the call has good work behind it when the missing one
        // is met; the old archive must still stay byte for byte the same.
        names.Add("c.txt");
        names.Add("no such file.txt");
        Assert(60, zip.ZipFiles(names) == vekZip::ZIP_WRITE_FAILED, "a missing file should fail the call");
        Assert(61, ReadBytes(archive) == before, "a failed call changed the existing archive");
        Assert(62, !fs::exists(archive + ".part"), "a failed call left its unfinished archive");
        vekZip empty{vekFileName((m_folder + "/empty.zip").c_str())};
        names.RemoveAll();
        Assert(63, empty.ZipFiles(names) == vekZip::ZIP_NOTHING_TO_DO, "an empty list should answer 1");
        int count = 0;
        // No item was ever put into empty.zip, yet the answer expected is the one about the
        // destination and not ZIP_CANNOT_OPEN.
        Assert(64, empty.Unzip(vekFileName((m_folder + "/no such folder").c_str()), count) == vekZip::ZIP_NO_DESTINATION,
               "a missing destination should answer 2");
        // Names (and the root, given with a closing separator) are found ignoring case, as the
        // file layer finds them, and stored as on disk relative to the root.
        const std::string caseArchive = m_folder + "/case.zip";
        vekZip caseZip{vekFileName(caseArchive.c_str()), vekFileName((m_folder + "/EXTEND/").c_str())};
        // A full path in the wrong case under a root in another wrong case: EXTEND/ is matched
        // with extend, and what is left of A.TXT is stored as "a.txt". The list was emptied above,
        // so this is its one entry.
        names.Add(vekString((m_folder + "/extend/A.TXT").c_str()));
        Assert(65, caseZip.ZipFiles(names) == 0, "a name in other letter case should be found");
        std::string output;
        RunTool("unzip -Z1 " + ShellQuoted(caseArchive), output);
        AssertText(66, output.c_str(), "a.txt\n", "the item should be stored under its name on disk");
    }

    // A folder archived whole keeps the names that begin with "." below it (a name with ".."
    // inside it is no step up): unpacked, it is the folder it was written from, and written
    // again from there it gives the same items.
    void TestDottedNames()
    {
        const std::vector<TreeFile> tree = {
            {"dotted/sub/..le.dat", "two dots first"},
            {"dotted/.profile", "hidden file"},
            {"dotted/.config/inner.txt", "in a hidden folder"},
            {"dotted/plain.txt", "plain"},
        };
        const std::string source = m_folder + "/dotted-source";
        std::error_code error;
        for (const TreeFile& file : tree)
            WriteBytes(source + "/" + file.name, file.bytes);
        // No file of the tree lies in this folder, so it has to be made by itself and needs its
        // own check 83; CompareTree looks at files alone.
        fs::create_directories(source + "/dotted/.empty", error);
        std::string listings[2];
        // Round 0 goes from the source through dotted-0.zip into the folder dotted-0. Round 1
        // starts from that folder and goes through dotted-1.zip into dotted-1, so anything lost in
        // the first round is missing from the second listing.
        for (int round = 0; round < 2; ++round) {
            const std::string from = round == 0 ? source : m_folder + "/dotted-0";
            const std::string archive = m_folder + "/dotted-" + std::to_string(round) + ".zip";
            const std::string target = m_folder + "/dotted-" + std::to_string(round);
            vekZip zip{vekFileName(archive.c_str())};
            Assert(80, zip.ZipPath(vekFileName(from.c_str()), vekFileName("dotted")) == 0, "ZipPath of the dotted tree failed");
            fs::create_directories(target, error);
            vekZip reader{vekFileName(archive.c_str())};
            int count = 0;
            const int result = reader.Unzip(vekFileName(target.c_str()), count);
            Assert(81, result == 0, ("unpacking the dotted tree failed: " + std::string(reader.GetError())).c_str());
            CompareTree(82, tree, target, round == 0 ? "dotted tree written and unpacked" : "dotted tree written again and unpacked");
            Assert(83, fs::is_directory(target + "/dotted/.empty"), "the empty folder named with a leading \".\" was lost");
            // Sorted, because the two folders may be read from disk in different orders while
            // holding the same items.
            RunTool("unzip -Z1 " + ShellQuoted(archive) + " | sort | tr '\\n' ' '", listings[round]);
        }
        AssertText(84, listings[1].c_str(), listings[0].c_str(), "the tree written again should list the same items");
    }

    // A name is flagged as UTF-8 exactly when it is UTF-8 that is not plain ASCII; a name in
    // other bytes is stored unflagged, unchanged, and unpacks under the same bytes.
    void TestNameFlags()
    {
        struct Case
        {
            std::string name;
            bool flagged;
        };
        // The last three names are broken UTF-8 in different ways: \xDB opens a two-byte character
        // but a "." follows; \xE6\x97 lacks its third byte; \xC0\xAF spells "/" in two bytes where
        // one is enough, which UTF-8 forbids. A test for bytes above 127 alone would flag all
        // three.
        const std::vector<Case> cases = {{"plain.txt", false},
                                         {"\xC3\x9C" "ber.txt", true},
                                         {"raw\xDB.txt", false},
                                         {"cut\xE6\x97.txt", false},
                                         {"overlong\xC0\xAF.txt", false}};
        const std::string source = m_folder + "/flags-source";
        // Each file holds its own name, so check 93 also notices contents that ended up under
        // another name.
        for (const Case& c : cases)
            WriteBytes(source + "/named/" + c.name, c.name);
        const std::string archive = m_folder + "/flags.zip";
        vekZip zip{vekFileName(archive.c_str())};
        Assert(90, zip.ZipPath(vekFileName(source.c_str()), vekFileName("named")) == 0, "ZipPath of the named files failed");
        // The general-purpose flags of the central directory, by stored name.
        const std::string bytes = ReadBytes(archive);
        std::vector<std::pair<std::string, unsigned>> flags;
        // Finds the directory entries by their signature instead of through the closing record. An
        // entry has 46 fixed bytes before its name, and the bound keeps the reads at offsets 8 and
        // 28 inside the data.
        for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos && at + 46 <= bytes.size(); at = bytes.find("PK\x01\x02", at + 4)) {
            // Low byte first, each byte made unsigned so that one above 127 does not spread its
            // sign: the bytes 00 08 give 0x0800, the flag for a UTF-8 name.
            const auto get16 = [&](size_t offset) { return static_cast<unsigned char>(bytes[at + offset]) | static_cast<unsigned char>(bytes[at + offset + 1]) << 8; };
            flags.emplace_back(bytes.substr(at + 46, static_cast<size_t>(get16(28))), static_cast<unsigned>(get16(8)));
        }
        const std::string target = m_folder + "/flags";
        fs::create_directories(target);
        vekZip reader{vekFileName(archive.c_str())};
        int count = 0;
        Assert(91, reader.Unzip(vekFileName(target.c_str()), count) == 0, ("unpacking failed: " + std::string(reader.GetError())).c_str());
        for (const Case& c : cases) {
            // Stays -1 if no entry has the name, which equals neither expected value, so a missing
            // item fails check 92 even where no flag is expected.
            int flagged = -1;
            for (const auto& [stored, flag] : flags)
                if (stored == "named/" + c.name)
                    flagged = (flag & 0x800) != 0;
            vekString message;
            message.Format("the item %s is %s, expected %s", c.name.c_str(), flagged < 0 ? "missing" : flagged ? "flagged as UTF-8" : "unflagged",
                           c.flagged ? "flagged" : "unflagged");
            Assert(92, flagged == static_cast<int>(c.flagged), message);
            AssertText(93, ReadBytes(target + "/named/" + c.name).c_str(), c.name.c_str(), "the file unpacked under the same name");
        }
    }
};

VEK_REGISTER_UTEST(vekZipToolsTest);
