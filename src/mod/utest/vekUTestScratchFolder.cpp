/*
 * Makes a folder in the temporary folder, offers file helpers that take names relative to it, and
 * deletes the tree in the destructor. Both constructors leave m_path empty on failure, which is
 * what IsValid reports and what makes the destructor do nothing. m_owner separates the two kinds:
 * 0 for a test's own folder, the process id for the shared one. The helpers report failure by
 * their result, through error codes or stream state.
 */
#include "vekUTestScratchFolder.h"

#include "plFileSystem.h"
#include "plSystemInfo.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

vekUTestScratchFolder::vekUTestScratchFolder(const char* prefix)
{
    const std::string base = platform::FileSystem::GetTempFolder() + prefix + "-";
    // The loop ends as soon as m_path is set. create_directory answers false for a folder that
    // already exists, so another run's folder is never adopted: with -0 and -1 taken, -2 is made.
    for (int i = 0; m_path.IsEmpty() && i < 10000; ++i)
    {
        const std::string candidate = base + std::to_string(i);
        std::error_code error;
        if (fs::create_directory(candidate, error) && !error)
        {
            // Private, as the folders the program keeps its own files in.
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            m_path = candidate.c_str();
        }
    }
}

vekUTestScratchFolder::vekUTestScratchFolder(ProcessTag) : m_owner(platform::SystemInfo::GetProcessId())
{
    const std::string prefix = "orvane-utest-" + std::to_string(m_owner) + "-";
    std::string folder = platform::FileSystem::MakeUniqueFolder(platform::FileSystem::GetTempFolder(), prefix);
    // Closing separators are dropped because operator/ adds its own; the size check keeps a bare
    // "/" whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    m_path = folder.c_str();
}

const vekUTestScratchFolder& vekUTestScratchFolder::GetProcessFolder()
{
    // A function-local static is made once, on the first call, and destroyed during normal process
    // exit, which is when the folder is removed.
    static const vekUTestScratchFolder folder{ProcessTag()};
    return folder;
}

std::vector<std::string> vekUTestScratchFolder::MakeFoldersTo(const char* path)
{
    std::vector<std::string> made;
    std::error_code error;
    // Climbs until a folder exists, then creates in reverse, since create_directory needs the
    // parent to be there. For /tmp/a/b/c.txt with only /tmp present the list is /tmp/a/b, /tmp/a,
    // and /tmp/a is created first. Innermost first is also the order RemoveEmptyFolders needs,
    // because a parent is empty only after its child has gone.
    for (fs::path folder = fs::path(path).parent_path();
         !folder.empty() && folder != folder.root_path() && !fs::exists(folder, error); folder = folder.parent_path())
        made.push_back(folder.string());
    for (auto level = made.rbegin(); level != made.rend(); ++level)
        fs::create_directory(*level, error);
    return made;
}

void vekUTestScratchFolder::RemoveEmptyFolders(const std::vector<std::string>& folders)
{
    // remove() leaves a folder that still holds something.
    std::error_code error;
    for (const std::string& folder : folders)
        fs::remove(folder, error);
}

vekUTestScratchFolder::~vekUTestScratchFolder()
{
    // A forked child that ends through exit() must not take its parent's folder with it.
    if (m_path.IsEmpty() || (m_owner != 0 && m_owner != platform::SystemInfo::GetProcessId()))
        return;
    std::error_code error;
    // Entries made read-only by a test must not keep the folder alive.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_path.GetString(), error))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path.GetString(), error);
}

vekString vekUTestScratchFolder::operator/(const char* name) const
{
    vekString path(m_path);
    path.AppendChar('/');
    path += name;
    return path;
}

bool vekUTestScratchFolder::WriteFile(const char* name, const char* text) const
{
    std::ofstream file((*this / name).GetString(), std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

bool vekUTestScratchFolder::MakeFolder(const char* name) const
{
    std::error_code error;
    fs::create_directories((*this / name).GetString(), error);
    return !error;
}

bool vekUTestScratchFolder::SetModificationTime(const char* name, long long seconds) const
{
    std::error_code error;
    // The file clock may count from another epoch than 1970, so the system time is converted
    // rather than used as it is.
    const auto time = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
    fs::last_write_time((*this / name).GetString(), time, error);
    return !error;
}

vekString vekUTestScratchFolder::ReadFile(const char* name) const
{
    std::ifstream file((*this / name).GetString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    vekString contents;
    // Appended with its length, since a plain C string would end at the first zero byte.
    contents.Append(text.data(), static_cast<int>(text.size()));
    return contents;
}
