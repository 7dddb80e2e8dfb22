/*
 * Carries out the file layer's work on real entries, on top of std::filesystem, the platform layer
 * and the porting functions. Many functions first turn the given path into the entry it means with
 * Entry, then test its kind, then act; the filesystem calls that touch the disk take an error
 * code, so a failure comes back as an answer and not as an exception. Folder trees are deleted by
 * recursion and copied by a walk with a handler, and MoveDirectory joins the two. The temporary
 * folder is one shared text that GetTempDirectory fills and UseTempSubdirectory replaces.
 */
#include "vekFileUtils.h"

#include "vekCopyHandler.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileFinder.h"
#include "vekFileName.h"
#include "vekPathUtils.h"
#include "vekPorting.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"
#include "vekUtils.h"

#include "plFileSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int COMPARE_BLOCK = 2056;

// The path normalised, without closing separators (a root stays); the path as given when it
// names an entry so.
std::string FileUtilsNormalised(const char* path)
{
    if (IsNamedAsGiven(path))
        return path;
    vekString text(path);
    NormalisePath(text);
    std::string result(text.GetString(), static_cast<size_t>(text.Length()));
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

// The entry the path names: its exact name, else the one entry of its folder that matches
// ignoring case, else the normalised path.
std::string Entry(const char* path)
{
    return platform::FileSystem::ResolveIgnoringCase(FileUtilsNormalised(path));
}

bool IsLink(const std::string& path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::status(path, error));
}

bool HasWildcard(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

// One plain folder name: no separator, not "." or "..".
bool IsPlainName(const char* name)
{
    return name != nullptr && *name != 0 && std::strpbrk(name, "/\\") == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

vekString& TempFolder()
{
    static vekString folder;
    return folder;
}

bool SameContents(FILE* first, FILE* second)
{
    char a[COMPARE_BLOCK];
    char b[COMPARE_BLOCK];
    for (;;)
    {
        // Two files of 5000 bytes are read as 2056, 2056 and 888 bytes; the short block ends the
        // loop, and ferror then tells a real end from a read error.
        const size_t readA = std::fread(a, 1, COMPARE_BLOCK, first);
        const size_t readB = std::fread(b, 1, COMPARE_BLOCK, second);
        if (readA != readB || std::memcmp(a, b, readA) != 0)
            return false;
        if (readA < COMPARE_BLOCK)
            return !std::ferror(first) && !std::ferror(second);
    }
}

// Removes each listed folder (or each other entry) of the folder with remove; false when
// any of them stayed. Every entry is tried.
bool RemoveEntries(const std::string& folder, bool folders, bool (*remove)(const char*))
{
    const std::string prefix = folder == "/" ? folder : folder + "/";
    vekStringArray names;
    // The names are all collected before the first removal, so the listing does not change under
    // the loop.
    ListDirectory(folder.c_str(), names, folders, "*.*");
    bool ok = true;
    for (int i = 0; i < names.GetCount(); ++i)
    {
        if (!remove((prefix + names[i]->GetString()).c_str()))
            ok = false;
    }
    return ok;
}

// The real location of a path whose last parts may not exist yet.
fs::path Located(const std::string& path)
{
    std::error_code error;
    fs::path located = fs::weakly_canonical(path.empty() ? fs::path(".") : fs::path(path), error);
    return error ? fs::path(path) : located;
}

// True when inner lies inside outer or is outer itself.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    // Compares whole components, so "/a/bc" is not within "/a/b" although its text starts the
    // same.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}
} // namespace

bool FileExists(const char* path)
{
    const int type = GetPathType(path);
    return type == vekPATH_FILE || type == vekPATH_FOLDER || type == vekPATH_OTHER_KIND;
}

bool IsRegularFile(const char* path)
{
    // Entry returns a std::string, so this calls the string overload above and not itself.
    return path != nullptr && *path != 0 && IsRegularFile(Entry(path));
}

int32_t CheckAccess(const char* path, int mode)
{
    if (Access(path, mode) != 0)
    {
        vekErrorMGR::Report(Translate("Failed to access file"), path != nullptr ? path : "", -1, -1, 4);
        return vekFILE_ACCESS_FAILED;
    }
    switch (mode)
    {
    case vekACCESS_EXISTS:
    case vekACCESS_READ_WRITE:
        return vekFILE_EXISTS;
    case vekACCESS_WRITE:
        return vekFILE_WRITTEN;
    case vekACCESS_READ:
        return vekFILE_LINE_READ;
    // An unlisted mode fails even when Access accepted it, and then without a report.
    default:
        return vekFILE_ACCESS_FAILED;
    }
}

bool SetFileAccess(const char* path, int mode)
{
    if (!FileExists(path))
        return false;
    if (mode == 2 || mode == 8)
        return ChangeMode(path, vekMODE_WRITE) == 0;
    if (mode == 4)
        return ChangeMode(path, 0) == 0;
    return false;
}

int64_t GetFileSize(const char* path)
{
    std::error_code error;
    const uintmax_t size = fs::file_size(Entry(path), error);
    // An empty file answers 0 as well, so 0 alone does not show a failure.
    return error ? 0 : static_cast<int64_t>(size);
}

int64_t GetModificationTime(const char* path)
{
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(Entry(path), error);
    if (error)
        return 0;
    // file_clock may count from another epoch, so the time is moved to the system clock first.
    // floor rounds down, so half a second before 1970 gives -1 and not 0.
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count();
}

bool GetFileTimeText(const char* path, vekString& text)
{
    std::string entry = Entry(path);
    if (entry.empty())
        return false;
    if (!platform::FileSystem::Exists(entry))
    {
        const size_t slash = entry.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : entry.substr(0, slash + 1);
        const std::string pattern = slash == std::string::npos ? entry : entry.substr(slash + 1);
        if (!HasWildcard(pattern))
            return false;
        std::vector<std::string> names;
        if (platform::FileSystem::ListFolder(folder, pattern, false, names) == 0 &&
            platform::FileSystem::ListFolder(folder, pattern, true, names) == 0)
            return false;
        entry = folder + names.front();
    }
    std::error_code error;
    if (!fs::exists(fs::status(entry, error)))
        return false;
    FormatISO8601(GetModificationTime(entry.c_str()), text);
    return true;
}

bool RemoveFile(const char* path)
{
    if (!FileExists(path))
        return true;
    if (DirectoryExists(path))
        return false;
    // A link's mode is left alone, so that the file it points to keeps its permissions. The result
    // is not checked because Unlink decides the answer.
    if (!IsLink(Entry(path)))
        SetFileAccess(path, 8);
    return Unlink(path) == 0;
}

bool RenameFile(const char* from, const char* to)
{
    if (from == nullptr || to == nullptr || *from == 0 || *to == 0)
        return false;
    const std::string source = Entry(from);
    const std::string target = Entry(to);
    std::error_code error;
    // An existing target is kept, unless it is the source itself under another letter case.
    if (platform::FileSystem::Exists(target) && !fs::equivalent(source, target, error))
        return false;
    // For "A.txt" to "a.txt" Entry finds the old "A.txt" as target. The rename therefore uses the
    // spelling that was asked for, as target would name the source again and change nothing.
    return std::rename(source.c_str(), FileUtilsNormalised(to).c_str()) == 0;
}

bool MakeDir(const char* path)
{
    return MakeDirectory(path) == 0;
}

bool MakeDirPath(const char* path, int depth)
{
    const std::string folder = FileUtilsNormalised(path);
    if (folder.empty())
        return false;
    if (DirectoryExists(folder.c_str()))
        return true;
    const size_t slash = folder.rfind('/');
    // "a/b/c" with depth 2 makes "a", "a/b" and "a/b/c"; with depth 0 just the last. The parent's
    // result is ignored, since MakeDir fails anyway when the parent is missing. A slash at
    // position 0 means the parent is the root, which needs no making.
    if (depth > 0 && slash != std::string::npos && slash > 0)
        MakeDirPath(folder.substr(0, slash).c_str(), depth - 1);
    return MakeDir(folder.c_str());
}

bool DirectoryExists(const char* path)
{
    return GetPathType(path) == vekPATH_FOLDER;
}

bool DeleteDirectoryTree(const char* path)
{
    if (path == nullptr || vekString(path).IsBlank())
        return true;
    const std::string folder = Entry(path);
    // A link is removed itself: what it points to is not part of this tree.
    if (IsLink(folder))
        return Unlink(folder.c_str()) == 0;
    if (!platform::FileSystem::IsFolder(folder))
        return false;
    // Entries can be removed only from a folder that is writable, so this comes before the
    // removals. RemoveEntries calls back into this function for each subfolder, where the link
    // test above applies again.
    ChangeMode(folder.c_str(), vekMODE_WRITE);
    // The files only when every subfolder went, the folder only when every file went.
    return RemoveEntries(folder, true, &DeleteDirectoryTree) && RemoveEntries(folder, false, &RemoveFile) &&
           RemoveDirectory(folder.c_str()) == 0;
}

bool CopyFileTo(const char* from, const char* to, bool overwrite)
{
    if (from == nullptr || to == nullptr || vekString(from) == to)
        return false;
    const std::string source = Entry(from);
    if (!IsRegularFile(source))
        return false;
    std::error_code error;
    const fs::copy_options options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    return fs::copy_file(source, Entry(to), options, error) && !error;
}

bool CopyFileToDir(const char* file, const char* folder, bool overwrite)
{
    if (file == nullptr || folder == nullptr || vekString(file).CompareWithCase(folder))
        return false;
    const vekFileName base = vekFileName(file).BaseName();
    const vekFileName target(folder, base);
    // A name such as "." yields the folder itself as target, and "/" yields no base name; neither
    // is a file to copy.
    if (base.IsEmpty() || target == vekFileName(folder))
        return false;
    return CopyFileTo(file, target, overwrite);
}

bool IsSameFile(const char* first, const char* second)
{
    const std::string a = Entry(first);
    const std::string b = Entry(second);
    // Tested before fopen, which could wait without end on a FIFO.
    if (!IsRegularFile(a) || !IsRegularFile(b))
        return false;
    std::error_code errorA;
    std::error_code errorB;
    // Sizes are compared first to save reading files that must differ. The error codes are tested
    // last because the two calls fill them, and || runs left to right.
    if (fs::file_size(a, errorA) != fs::file_size(b, errorB) || errorA || errorB)
        return false;
    FILE* fileA = std::fopen(a.c_str(), "rb");
    FILE* fileB = std::fopen(b.c_str(), "rb");
    const bool same = fileA != nullptr && fileB != nullptr && SameContents(fileA, fileB);
    if (fileA != nullptr)
        std::fclose(fileA);
    if (fileB != nullptr)
        std::fclose(fileB);
    return same;
}

bool CopyDirectoryTree(const char* from, const char* to)
{
    const std::string source = Entry(from);
    const std::string target = FileUtilsNormalised(to);
    if (vekString(source.c_str()) == target.c_str())
        return true;
    // The texts may differ while links or ".." lead to one place, so real locations are compared
    // too.
    const fs::path realSource = Located(source);
    const fs::path realTarget = Located(target);
    if (realSource == realTarget)
        return true;
    // A target inside the source would be copied into itself without end.
    if (IsWithin(realTarget, realSource))
        return false;
    vekFile::vekCopyHandler handler(source.c_str(), target.c_str());
    if (!handler.GetResult())
        return false;
    const bool copied = WalkDirectory(&handler, source.c_str(), "*.*");
    // A true answer lets MoveDirectory delete the source, so a walk that went well is not enough:
    // the handler's own result must be good too.
    return copied && handler.GetResult();
}

bool MoveDirectory(const vekFileName& from, const vekFileName& to)
{
    if (from == to)
        return true;
    // "/a/x" to "/a/y" is one rename when "/a/y" is no folder; "/a/x" to "/b/x", or into an
    // existing folder, is copied and then deleted.
    if (!to.IsDirectory() && from.GetPath() == to.GetPath())
        return RenameFile(from, to);
    // The source goes only when every folder and file of it has been copied.
    if (!CopyDirectoryTree(from, to))
        return false;
    return DeleteDirectoryTree(from);
}

vekString GetTempDirectory(bool refresh)
{
    vekString& folder = TempFolder();
    if (refresh || folder.IsEmpty())
    {
        // A refresh also drops a folder chosen by UseTempSubdirectory.
        folder = platform::FileSystem::GetTempFolder().c_str();
        // The closing separator matters: callers such as GetTempFileName join a name straight onto
        // this text.
        NormalisePath(folder, true);
    }
    return folder;
}

vekString GetUserConfigDirectory()
{
    return platform::FileSystem::GetConfigFolder().c_str();
}

vekString GetUserStateDirectory()
{
    return platform::FileSystem::GetStateFolder().c_str();
}

vekString GetDefaultMasterDirectory()
{
    const std::string data = platform::FileSystem::GetDataFolder();
    if (data.empty())
        return vekString();
    // "Masters" is joined without a separator, so the data folder has to come with a closing one.
    vekString folder((data + "Masters").c_str());
    if (!MakeDir(folder.GetString()))
        return vekString();
    NormalisePath(folder, true);
    return folder;
}

bool UseTempSubdirectory(const char* name)
{
    // The refresh comes before the name test, so a refused name also leaves the plain temporary
    // folder in force.
    const vekString shared = GetTempDirectory(true);
    if (!IsPlainName(name))
        return false;
    // The shared folder lets anyone make names in it: the folder of that name is taken only
    // when it is this user's and private; otherwise a new folder of a unique name serves.
    std::string folder = std::string(shared.GetString()) + name;
    if (platform::FileSystem::MakePrivateFolder(folder))
        folder += '/';
    else
        folder = platform::FileSystem::MakeUniqueFolder(shared.GetString(), std::string(name) + "-");
    if (folder.empty())
    {
        // Never the shared folder itself: the user's own runtime folder, when there is one.
        folder = platform::FileSystem::GetRuntimeFolder();
        if (folder.empty())
            return false;
    }
    TempFolder() = folder.c_str();
    return true;
}

vekString GetDialogStartFolder()
{
    vekString folder = GetEnvironment("HOME");
    if (folder.IsEmpty() || !platform::FileSystem::IsFolder(folder.GetString()))
        folder = platform::FileSystem::GetProgramFolder().c_str();
    NormalisePath(folder, true);
    return folder;
}

vekString GetTempFileName()
{
    static std::mt19937 generator{std::random_device{}()};
    const vekString folder = GetTempDirectory();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        // The value 255 gives "orv000000ff.tmp". The cast is needed because the generator's type
        // may be wider than the unsigned that %x expects.
        const vekString name = FormatText("%sorv%08x.tmp", folder.GetString(), static_cast<unsigned>(generator()));
        // "x": the file is made only when no entry of that name exists.
        if (FILE* file = std::fopen(name.GetString(), "wbx"))
        {
            // The empty file stays on disk to hold the name; removing it is left to the caller.
            std::fclose(file);
            return name;
        }
    }
    // Reached after 100 failed tries, which also happens when the folder is missing or cannot be
    // written.
    return vekString();
}

void ExpandLongPath(vekString&)
{
}
