// The ZIP reader on any archive, unpacked into a folder of its own. Invariants: nothing is
// written outside that folder and nothing unpacked is a link; the answer is success with no
// error, or a failure that says why; an archive unpacked whole is written back by the
// archiver, unpacked again, written and unpacked once more, and all three trees are the
// same (names, folders and bytes).

#include "vekFileName.h"
#include "vekFuzzCheck.h"
#include "vekStringArray.h"
#include "vekZip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// What a folder holds: relative names of its folders ("name/") and files with their bytes.
using Tree = std::map<std::string, std::string>;

// The tree below the folder; false when it holds an entry that is neither a file nor a
// folder (a link above all).
bool ReadTree(const fs::path& folder, Tree& tree)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const fs::file_status status = it->symlink_status(error);
        const std::string name = fs::relative(it->path(), folder, error).generic_string();
        if (fs::is_directory(status))
            tree[name + "/"] = std::string();
        else if (fs::is_regular_file(status))
        {
            std::ifstream file(it->path(), std::ios::binary);
            tree[name] = std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        }
        else
            return false;
    }
    return !error;
}

// Archives every top-level entry of the folder (relative to it) into the archive and unpacks
// that into the target; false when the archiver cannot write what was unpacked (a name or a
// file it cannot read), which ends the round trip.
bool WriteAndUnpack(const fs::path& folder, const fs::path& archive, const fs::path& target, Tree& tree)
{
    vekStringArray names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.Add(entry.path().filename().c_str());
    vekZip writer(vekFileName(archive.c_str()), vekFileName((folder.string() + "/").c_str()));
    if (writer.ZipFiles(names) != vekZip::ZIP_OK)
        return false;
    fs::create_directories(target, error);
    vekZip reader{vekFileName(archive.c_str())};
    int count = 0;
    const int result = reader.Unzip(vekFileName(target.c_str()), count);
    if (result != vekZip::ZIP_OK)
        std::fprintf(stderr, "Unpacking what the archiver wrote: %s\n", reader.GetError().GetString());
    FuzzCheck(result == vekZip::ZIP_OK, "what the archiver writes unpacks whole");
    FuzzCheck(ReadTree(target, tree), "an archive written by the archiver unpacks to files and folders only");
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path root = FuzzScratchName("zip");
    std::error_code error;
    fs::remove_all(root, error);
    const fs::path first = root / "first";
    fs::create_directories(first, error);
    const fs::path archive = root / "input.zip";
    {
        std::ofstream file(archive, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    vekZip zip{vekFileName(archive.c_str())};
    int count = -1;
    const int result = zip.Unzip(vekFileName(first.c_str()), count);
    FuzzCheck(result == vekZip::ZIP_OK || result == vekZip::ZIP_CANNOT_OPEN || result == vekZip::ZIP_ITEM_FAILED,
              "the answer is success, an archive that cannot be read, or an item that failed");
    FuzzCheck((result == vekZip::ZIP_OK) == zip.GetError().IsEmpty(), "a failure says why, a success says nothing");
    FuzzCheck(count >= 0, "the count is never negative");
    FuzzCheck(zip.GetUnpacked().GetCount() + zip.GetSkipped().GetCount() <= count || result != vekZip::ZIP_OK,
              "an archive unpacked whole reports no more items than it holds");
    int outside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
        outside += entry.path() != first && entry.path() != archive;
    FuzzCheck(outside == 0, "nothing is written outside the folder");
    Tree unpacked;
    FuzzCheck(ReadTree(first, unpacked), "an archive unpacks to files and folders only");

    // Make every unpacked entry readable so the archiver can read it back, as a user would.
    for (fs::recursive_directory_iterator it(first, error), end; !error && it != end; it.increment(error))
        fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec, fs::perm_options::add, error);

    Tree second;
    Tree third;
    if (result == vekZip::ZIP_OK && !unpacked.empty() && WriteAndUnpack(first, root / "second.zip", root / "second", second))
    {
        FuzzCheck(second == unpacked, "what the archiver writes unpacks to the tree it was written from");
        if (WriteAndUnpack(root / "second", root / "third.zip", root / "third", third))
            FuzzCheck(third == second, "written again, the tree unpacks the same");
    }
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root, error);
    return 0;
}
