/*
 * Converts path texts between separator styles and runs file-system queries and changes on the
 * entries they name. Wrappers that act on an existing entry find it through FindEntry, while
 * MakeDirectory keeps the spelling it was given. The std::filesystem calls take an error code, so
 * their failures come back as return values instead of exceptions. NormalisePath and
 * ToForwardSlashes share Unify and never look at the disk. Two pieces of state outlive a call: the
 * kept program path, and the process's current folder, which ChangeDirectory moves for every later
 * relative path.
 */
#include "vekPathUtils.h"

#include "vekErrorMGR.h"
#include "vekString.h"
#include "vekStringList.h"
#include "vekUtils.h"

#include "plFileSystem.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr char SEPARATOR = '/';

// The program path, kept for the whole run.
vekString& ProgramPath()
{
    static vekString path;
    return path;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The path as the file system takes it: as given when it names an entry so, else every "\"
// written as "/".
std::string ToSystemPath(const char* path)
{
    // A null path becomes an empty text, so callers need no test of their own before using the
    // result.
    std::string result(path ? path : "");
    if (IsNamedAsGiven(path))
        return result;
    for (char& c : result)
    {
        if (c == '\\')
            c = SEPARATOR;
    }
    return result;
}

// Drops closing separators, keeping a lone root.
void DropClosingSeparators(std::string& path)
{
    // The size test keeps "/" from becoming empty, while "a//" is cut down to "a".
    while (path.size() > 1 && path.back() == SEPARATOR)
        path.pop_back();
}

// The entry the path names: the exact name when it exists, else the one entry of its
// folder whose name matches ignoring case, else the path unchanged.
std::string FindEntry(const char* path)
{
    std::string p = ToSystemPath(path);
    DropClosingSeparators(p);
    return platform::FileSystem::ResolveIgnoringCase(p);
}

// The rules of NormalisePath with the given separator.
void Unify(vekString& path, char separator, bool trailing)
{
    const int length = path.Length();
    if (length == 0)
        return;
    const char* text = path.GetString();
    // A first pass only looks for something to change, so a path already in the wanted form is
    // never rewritten.
    bool changes = false;
    for (int i = 0; i < length && !changes; ++i)
    {
        if (IsSeparator(text[i]))
            changes = text[i] != separator || (i >= 2 && IsSeparator(text[i - 1]));
    }
    char last = text[length - 1];
    if (changes)
    {
        char* buffer = path.GetBuffer();
        int out = 0;
        for (int i = 0; i < length; ++i)
        {
            char c = buffer[i];
            if (IsSeparator(c))
            {
                c = separator;
                // The previous character is read from the output, so a whole run shrinks to one
                // separator: "a\\//b" becomes "a/b". Positions 0 and 1 are exempt, which leaves
                // "//a" as it is and turns "///a" into "//a". Writing in place works because out
                // never passes i.
                if (i >= 2 && buffer[out - 1] == separator)
                    continue;
            }
            buffer[out++] = c;
        }
        // Read again after the rewrite, since a closing "\" has become the separator and must not
        // get a second one appended.
        last = buffer[out - 1];
        path.ReleaseBuffer(out);
    }
    if (trailing && last != separator)
        path.AppendChar(separator);
}

// Tells QueryPathType whether the code is settled (Answer) or the query should be repeated
// (Retry); with Retry the code has not been set.
enum class Status
{
    Answer,
    Retry
};

// The path code of one status query.
Status Classify(const fs::file_status& status, const std::error_code& error, int& code)
{
    switch (status.type())
    {
    // Character devices count as files, so "/dev/null" answers 0 like a regular file.
    case fs::file_type::regular:
    case fs::file_type::character:
        code = vekPATH_FILE;
        return Status::Answer;
    case fs::file_type::directory:
        code = vekPATH_FOLDER;
        return Status::Answer;
    case fs::file_type::not_found:
        code = vekPATHERROR_NOT_FOUND;
        return Status::Answer;
    // No type was determined, so the error code below decides the answer.
    case fs::file_type::none:
        break;
    default:
        code = vekPATH_OTHER_KIND;
        return Status::Answer;
    }
    if (!error)
    {
        code = vekPATHERROR_OTHER;
        return Status::Answer;
    }
    // These conditions may pass, so they get another attempt instead of a final code.
    if (error == std::errc::interrupted || error == std::errc::no_such_device_or_address ||
        error == std::errc::no_such_device || error == std::errc::too_many_files_open)
        return Status::Retry;
    if (error == std::errc::no_such_file_or_directory || error == std::errc::bad_file_descriptor ||
        error == std::errc::bad_address || error == std::errc::not_a_directory)
        code = vekPATHERROR_NOT_FOUND;
    else if (error == std::errc::filename_too_long)
        code = vekPATHERROR_NAME_TOO_LONG;
    else if (error == std::errc::permission_denied)
        code = vekPATHERROR_ACCESS_DENIED;
    else if (error == std::errc::too_many_links || error == std::errc::too_many_symbolic_link_levels)
        code = vekPATHERROR_TOO_MANY_LINKS;
    else
        code = vekPATHERROR_OTHER;
    return Status::Answer;
}

// The path code of the entry; interrupted or busy queries are repeated, and after sixteen
// in a row the path is busy.
int QueryPathType(const std::string& entry)
{
    // The attempts follow each other without a pause. A settled answer leaves the loop at once, so
    // only sixteen retries in a row reach the busy code.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        std::error_code error;
        const fs::file_status status = fs::status(entry, error);
        int code = vekPATHERROR_OTHER;
        if (Classify(status, error, code) == Status::Answer)
            return code;
    }
    return vekPATHERROR_BUSY;
}

// A readable folder: its entries can be walked.
bool CanList(const std::string& folder)
{
    std::error_code error;
    // Opening the iterator is the whole test; no entry is read. An empty name stands for the
    // current folder, as in ListDirectory.
    fs::directory_iterator entries(folder.empty() ? std::string(".") : folder, error);
    return !error;
}

void ReportUnlisted(const char* folder)
{
    vekErrorMGR::Report(Translate("Failed to list folder"), folder ? folder : "", -1, -1, 4);
}

bool AnyWritePermission(const fs::file_status& status)
{
    return (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

bool AnyReadPermission(const fs::file_status& status)
{
    return (status.permissions() & (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
}

// Opening a regular file tells whether this process may read or write it.
bool CanOpen(const std::string& path, const char* mode)
{
    // Callers pass "rb" or "ab". Append mode leaves the contents alone, but it would create a
    // missing file, so existence must be established first, as Access does.
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        return false;
    std::fclose(file);
    return true;
}
} // namespace

vekString GetProgramPath(int mode)
{
    vekString& path = ProgramPath();
    // The executable is looked up whenever the kept path is empty, so SetProgramPath("") brings
    // back the looked-up path on the next call.
    if (path.IsEmpty())
        path = platform::FileSystem::GetProgramPath().c_str();
    if (mode == 1 && !path.IsEmpty())
    {
        // The shared text itself is replaced: "/opt/app/tool" becomes "/opt/app/", and later calls
        // in any mode start from that.
        vekString folder = path.DirName();
        folder.AppendChar(SEPARATOR);
        path = folder;
    }
    return path;
}

void SetProgramPath(const char* path)
{
    vekString& kept = ProgramPath();
    kept = path;
    NormalisePath(kept);
}

vekString GetCurrentDirectory(int flags)
{
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error || current.empty())
        return vekString();
    vekString folder(current.c_str());
    // The root folder "/" already ends in the separator and stays as it is.
    if ((flags & 1) && folder.GetAt(folder.Length() - 1) != SEPARATOR)
        folder.AppendChar(SEPARATOR);
    return folder;
}

int ChangeDirectory(const char* path)
{
    if (!path || !*path)
        return -1;
    std::error_code error;
    fs::current_path(FindEntry(path), error);
    return error ? -1 : 0;
}

int Access(const char* path, int mode)
{
    // Bits other than read (4) and write (2) are refused, so mode 1 fails even for an existing
    // entry. Mode 0 passes this test and asks only for existence.
    if (!path || !*path || (mode & ~vekACCESS_READ_WRITE) != 0)
        return -1;
    const std::string entry = FindEntry(path);
    std::error_code error;
    const fs::file_status status = fs::status(entry, error);
    if (!fs::exists(status))
        return -1;
    const bool read = (mode & vekACCESS_READ) != 0;
    const bool write = (mode & vekACCESS_WRITE) != 0;
    bool allowed = true;
    if (fs::is_regular_file(status))
    {
        if (read)
            allowed = CanOpen(entry, "rb");
        if (allowed && write)
            allowed = CanOpen(entry, "ab");
    }
    else if (fs::is_directory(status))
    {
        if (read)
            allowed = CanList(entry);
        // For folders, write access is judged by the permission bits alone: one write bit for
        // owner, group or others is enough, whoever runs the process.
        if (allowed && write)
            allowed = AnyWritePermission(status);
    }
    else
    {
        // Devices, pipes and sockets are not opened here: opening a pipe may wait.
        if (read)
            allowed = AnyReadPermission(status);
        if (allowed && write)
            allowed = AnyWritePermission(status);
    }
    return allowed ? 0 : -1;
}

int ChangeMode(const char* path, int mode)
{
    if (!path || !*path)
        return -1;
    std::error_code error;
    const std::string entry = FindEntry(path);
    // Adding touches only the owner's bit, removing takes all three: 0444 with vekMODE_WRITE
    // becomes 0644, and 0664 without it becomes 0444.
    const fs::perms write = mode & vekMODE_WRITE ? fs::perms::owner_write
                                                 : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Permissions already as asked are left alone: a change would mark the file as changed
    // (its status-change time) to whoever keeps what it read from it.
    const fs::file_status status = fs::status(entry, error);
    const fs::perms held = status.permissions() & write;
    if (!error && fs::exists(status) && (mode & vekMODE_WRITE ? held == write : held == fs::perms::none))
        return 0;
    // A failed status query does not end the call; the change is still tried, and its own error
    // decides the answer.
    error.clear();
    fs::permissions(entry, write, mode & vekMODE_WRITE ? fs::perm_options::add : fs::perm_options::remove, error);
    return error ? -1 : 0;
}

int Unlink(const char* path)
{
    if (!path || !*path)
        return -1;
    const std::string entry = FindEntry(path);
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder counts as a link and can be
    // removed, leaving the folder alone. The folder test is needed because fs::remove would also
    // delete an empty folder.
    const fs::file_status status = fs::symlink_status(entry, error);
    if (!fs::exists(status) || fs::is_directory(status))
        return -1;
    return fs::remove(entry, error) && !error ? 0 : -1;
}

int RemoveDirectory(const char* path)
{
    if (!path || !*path)
        return -1;
    const std::string entry = FindEntry(path);
    std::error_code error;
    // A link to a folder is refused here, as the link itself is not a folder. A folder with
    // entries passes the test, but fs::remove then fails on it.
    if (!fs::is_directory(fs::symlink_status(entry, error)))
        return -1;
    return fs::remove(entry, error) && !error ? 0 : -1;
}

int MakeDirectory(const char* path)
{
    if (!path || !*path)
        return -1;
    // Ignoring case is left out on purpose of the lookup: with only "data" present, asking for
    // "Data" makes a second folder where the file system tells the two apart.
    std::string folder = ToSystemPath(path);
    DropClosingSeparators(folder);
    std::error_code error;
    if (fs::is_directory(fs::status(folder, error)))
        return 0;
    const bool made = fs::create_directory(folder, error);
    return made && !error ? 0 : -1;
}

bool ListDirectory(const char* folder, vekStringList& list, bool folders, const char* pattern)
{
    std::string base = ToSystemPath(folder);
    DropClosingSeparators(base);
    // The matching that ignores case is tried only when the exact name is not a folder, so an
    // exact folder wins over a similar one.
    if (!base.empty() && !platform::FileSystem::IsFolder(base))
        base = platform::FileSystem::ResolveIgnoringCase(base);
    if (!base.empty() && !platform::FileSystem::IsFolder(base))
    {
        ReportUnlisted(folder);
        return false;
    }
    std::vector<std::string> names;
    platform::FileSystem::ListFolder(base, pattern ? pattern : "", folders, names);
    if (names.empty())
    {
        // An empty listing may hide a folder that could not be read.
        if (!CanList(base))
            ReportUnlisted(folder);
        return false;
    }
    int added = 0;
    for (const std::string& name : names)
    {
        // The list may refuse a name; only accepted ones count, so a listing whose names are all
        // refused answers false without a report.
        if (list.Add(vekString(name.c_str())))
            ++added;
    }
    return added > 0;
}

const char* GetPathSeparator()
{
    return "/";
}

void NormalisePath(vekString& path, bool trailing)
{
    Unify(path, SEPARATOR, trailing);
}

bool IsNamedAsGiven(const char* path)
{
    return path != nullptr && std::strchr(path, '\\') != nullptr && platform::FileSystem::Exists(path);
}

void CopyWithBackslashes(char* out, int size, const char* text)
{
    if (!out || size <= 0)
        return;
    int i = 0;
    if (text)
    {
        // One place is kept for the terminator: with size 4, "a/bc" is copied as "a\b".
        for (; i < size - 1 && text[i] != 0; ++i)
            out[i] = IsSeparator(text[i]) ? '\\' : text[i];
    }
    out[i] = 0;
}

void ToForwardSlashes(vekString& path, bool trailing)
{
    Unify(path, '/', trailing);
}

bool IsAbsolutePath(const char* path)
{
    return path && IsSeparator(path[0]);
}

void MakeAbsolute(vekString& path, const vekString& base)
{
    // Nothing is put between the two parts: base "/data/" and "x" give "/data/x", but "/data"
    // gives "/datax". When the current folder is unknown, an empty base leaves the path unchanged.
    vekString result = base.IsEmpty() ? GetCurrentDirectory(1) : base;
    result += path;
    path = result;
}

void MakeAbsoluteFromCurrent(vekString& path)
{
    if (!IsAbsolutePath(path))
        MakeAbsolute(path, vekString());
}

int GetPathType(const char* path)
{
    std::string entry = ToSystemPath(path);
    DropClosingSeparators(entry);
    const int code = QueryPathType(entry);
    // Only a missing entry leads to the search ignoring case; other codes, such as access denied,
    // are answered at once.
    if (code != vekPATHERROR_NOT_FOUND)
        return code;
    const std::string other = platform::FileSystem::ResolveIgnoringCase(entry);
    return other == entry ? code : QueryPathType(other);
}

int AddPathList(vekStringList& list, const char* data, int n)
{
    if (!data || n < 0)
        return 0;
    vekString folder(data, n);
    NormalisePath(folder, true);
    int added = 0;
    // With n = 3 and data "dir", "a.txt", "b.txt", each zero-terminated and followed by an empty
    // name, reading starts at data + 4 and adds "dir/a.txt" and "dir/b.txt". The empty name is the
    // only end mark, so the caller must supply it.
    for (const char* name = data + n + 1; *name != 0;)
    {
        const int length = static_cast<int>(std::strlen(name));
        if (list.Add(folder + name))
            ++added;
        name += length + 1;
    }
    return added;
}
