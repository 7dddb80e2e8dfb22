#include "plFileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string GetEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Creates each missing folder of the path with the given mode.
bool MakeFolders(const std::string& path, mode_t mode)
{
    if (path.empty())
        return false;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    return FileSystem::IsFolder(path);
}

// The program's folder below the base folder the variable names, else below the one the
// fallback names in the home folder; created private to the user; closing separator. Empty
// when it cannot be made.
std::string UserFolder(const char* variable, const char* fallback)
{
    std::string base = GetEnvironment(variable);
    if (base.empty()) {
        std::string home = GetEnvironment("HOME");
        if (home.empty())
            return std::string();
        base = WithSeparator(home) + fallback;
    }
    std::string folder = WithSeparator(base) + "orvane";
    if (!MakeFolders(folder, 0700))
        return std::string();
    return folder + "/";
}

// A private folder of this user: a real folder (no link), owned by the user, closed to others.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// Makes the folder private to the user: made with mode 0700 when missing; this user's real
// folder (no link) that others may open is closed to them through its descriptor, so no
// entry swapped in meanwhile is changed. False for a link, a file or another user's folder.
bool MakeOwnFolderPrivate(const std::string& path)
{
    if (path.empty() || (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST))
        return false;
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool made = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
                ((st.st_mode & 077) == 0 || fchmod(fd, st.st_mode & 0700) == 0);
    close(fd);
    return made;
}

// The path with every link resolved: the longest part of it that exists resolved by the
// system, the rest (which holds no link, as it does not exist) added as written. Empty when
// not even the root resolves.
std::string ResolveExisting(const std::string& path)
{
    std::string head = path;
    std::string rest;
    while (!head.empty()) {
        char resolved[PATH_MAX];
        if (realpath(head.c_str(), resolved) != nullptr) {
            std::string result(resolved);
            if (!rest.empty())
                result = WithSeparator(result) + rest;
            return result;
        }
        while (head.size() > 1 && head.back() == '/')
            head.pop_back();
        const size_t slash = head.rfind('/');
        const std::string last = slash == std::string::npos ? head : head.substr(slash + 1);
        rest = rest.empty() ? last : last + "/" + rest;
        head = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : head.substr(0, slash);
        if (slash == std::string::npos && last == ".")
            return std::string();
    }
    return std::string();
}

long long Nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// Whether a time of the file system lies further back than its clock can blur: 50 ms for times
// with parts of a second, 2 s for times in whole seconds.
bool IsSettled(const timespec& modified, const timespec& now)
{
    const long long margin = modified.tv_nsec == 0 ? 2000000000LL : 50000000LL;
    return Nanoseconds(now) - Nanoseconds(modified) > margin;
}

// The entry names of folders, kept so that finding names' letter case does not list the same
// folder for every name (a start-up looks up hundreds of images and configuration reads in the
// program's folder). A kept listing serves while its folder's device, inode and modification
// time are unchanged: making, removing or renaming an entry sets that time. A listing is kept
// only when the folder's time was older than the listing by more than the file system's clock
// can blur, as a change in the same clock tick as the listing would leave the time as it was:
// 50 ms for times with parts of a second, 2 s for times in whole seconds.
class FolderNames
{
public:
    // The folder's entry names; null when it cannot be read.
    std::shared_ptr<const std::vector<std::string>> Get(const std::string& folder)
    {
        struct stat before{};
        if (stat(folder.c_str(), &before) != 0 || !S_ISDIR(before.st_mode))
            return nullptr;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            const auto kept = m_listings.find(folder);
            if (kept != m_listings.end() && IsSame(kept->second, before))
                return kept->second.names;
        }
        timespec listed{};
        clock_gettime(CLOCK_REALTIME, &listed);
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            return nullptr;
        auto names = std::make_shared<std::vector<std::string>>();
        while (dirent* entry = readdir(dir))
            names->emplace_back(entry->d_name);
        closedir(dir);
        if (IsSettled(before.st_mtim, listed)) {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_listings.size() >= kMaxFolders)
                m_listings.clear();
            m_listings[folder] = Listing{before.st_dev, before.st_ino, before.st_mtim, names};
        }
        return names;
    }

private:
    static constexpr size_t kMaxFolders = 64;
    struct Listing
    {
        dev_t device;
        ino_t inode;
        timespec modified;
        std::shared_ptr<const std::vector<std::string>> names;
    };
    std::mutex m_lock;
    std::unordered_map<std::string, Listing> m_listings;

    static bool IsSame(const Listing& listing, const struct stat& now)
    {
        return listing.device == now.st_dev && listing.inode == now.st_ino &&
               listing.modified.tv_sec == now.st_mtim.tv_sec && listing.modified.tv_nsec == now.st_mtim.tv_nsec;
    }
};

FolderNames& KeptFolderNames()
{
    static FolderNames names;
    return names;
}

} // namespace

std::string FileSystem::GetProgramPath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

std::string FileSystem::GetProgramFolder()
{
    std::string path = GetProgramPath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash + 1);
}

std::string FileSystem::GetRuntimeFolder()
{
    // A session's folder that another user owns or can open (root started with `su` keeps the
    // user's) must not take our markers and locks.
    std::string runtime = GetEnvironment("XDG_RUNTIME_DIR");
    while (runtime.size() > 1 && runtime.back() == '/')
        runtime.pop_back();
    if (!runtime.empty() && IsPrivateFolder(runtime))
        return WithSeparator(runtime);
    return GetOwnTempFolder();
}

std::string FileSystem::GetOwnTempFolder()
{
    const std::string folder = GetOwnTempFolderName();
    // Someone else's folder of that name must not take our files.
    if (!MakePrivateFolder(folder))
        return std::string();
    return folder + "/";
}

std::string FileSystem::GetOwnTempFolderName()
{
    return GetTempFolder() + "orvane-" + std::to_string(getuid());
}

std::string FileSystem::GetStateFolder()
{
    std::string base = GetEnvironment("XDG_STATE_HOME");
    if (base.empty()) {
        std::string home = GetEnvironment("HOME");
        if (home.empty())
            return std::string();
        base = WithSeparator(home) + ".local/state";
    }
    std::string folder = WithSeparator(base) + "orvane";
    if (!MakeFolders(base, 0700) || !MakeOwnFolderPrivate(folder))
        return std::string();
    return folder + "/";
}

bool FileSystem::MakePrivateFolders(const std::string& path)
{
    return MakeFolders(path, 0700);
}

bool FileSystem::MakePrivateFolder(const std::string& path)
{
    if (path.empty())
        return false;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(path);
}

std::string FileSystem::MakeUniqueFolder(const std::string& parent, const std::string& prefix)
{
    std::string pattern = WithSeparator(parent) + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(name.data()) == nullptr)
        return std::string();
    return WithSeparator(name.data());
}

bool FileSystem::IsGuardedFolder(const std::string& path, const std::string& reference)
{
    struct stat owner{};
    if (stat(reference.c_str(), &owner) != 0)
        return false;
    auto guarded = [&](const std::string& folder, bool stickyAllowed) {
        struct stat st{};
        if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        if (st.st_uid != 0 && st.st_uid != owner.st_uid)
            return false;
        return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (stickyAllowed && (st.st_mode & S_ISVTX) != 0);
    };
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    const std::string holder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : folder.substr(0, slash);
    char resolved[PATH_MAX];
    if (realpath(holder.c_str(), resolved) == nullptr)
        return false;
    return guarded(folder, false) && guarded(resolved, true);
}

bool FileSystem::IsInsideFolder(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty())
        return false;
    const std::string root = ResolveExisting(folder);
    const std::string target = ResolveExisting(path);
    if (root.empty() || target.empty())
        return false;
    // Below the folder, never the folder itself or a name that only begins like it.
    const std::string prefix = WithSeparator(root);
    return target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0;
}

bool FileSystem::IsOwnFile(const std::string& path)
{
    struct stat st{};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid();
}

namespace {

// Opens with the flags (O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC added) and checks that a regular
// file was opened, of this user when `own` is set. A FIFO planted under the name is refused
// at once instead of blocking the open until someone opens its other end.
FILE* OpenChecked(const std::string& path, int flags, mode_t mode, const char* streamMode, bool own)
{
    if (path.empty())
        return nullptr;
    const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return nullptr;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (own && st.st_uid != getuid()) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, streamMode);
    if (!file)
        close(fd);
    return file;
}

mode_t CurrentUmask()
{
    // Read where the kernel tells it, so that no other thread sees a changed mask.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(status);
                return static_cast<mode_t>(mask);
            }
        }
        std::fclose(status);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

} // namespace

FILE* FileSystem::OpenPrivateAppend(const std::string& path)
{
    return OpenChecked(path, O_WRONLY | O_APPEND | O_CREAT, 0600, "ab", true);
}

FILE* FileSystem::OpenForWriting(const std::string& path, unsigned mode)
{
    // Emptied only once it is known to be a regular file.
    FILE* file = OpenChecked(path, O_WRONLY | O_CREAT, static_cast<mode_t>(mode & 07777), "wb", false);
    if (file && ftruncate(fileno(file), 0) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

FILE* FileSystem::CreateNewFile(const std::string& path, unsigned mode)
{
    return OpenChecked(path, O_WRONLY | O_CREAT | O_EXCL, static_cast<mode_t>(mode & 07777), "wb", true);
}

bool FileSystem::SetModeUnderUmask(FILE* file, unsigned mode)
{
    return SetMode(file, UnderUmask(mode));
}

unsigned FileSystem::UnderUmask(unsigned mode)
{
    return mode & 07777 & ~static_cast<unsigned>(CurrentUmask());
}

bool FileSystem::SetMode(FILE* file, unsigned mode)
{
    return file && fchmod(fileno(file), static_cast<mode_t>(mode & 07777)) == 0;
}

std::string FileSystem::GetConfigFolder()
{
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string FileSystem::GetDataFolder()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

std::string FileSystem::GetTempFolder()
{
    std::string folder = GetEnvironment("TMPDIR");
    if (folder.empty())
        folder = "/tmp";
    return WithSeparator(folder);
}

bool FileSystem::MatchesPattern(const std::string& name, const std::string& pattern)
{
    // "*.*" meant every name on the original platform, also names without a dot.
    if (pattern.empty() || pattern == "*.*" || pattern == "*")
        return true;
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

int FileSystem::ListFolder(const std::string& folder, const std::string& pattern, bool folders,
                           std::vector<std::string>& names)
{
    std::string base = WithSeparator(folder.empty() ? std::string(".") : folder);
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return 0;
    int added = 0;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.')
            continue;
        if (!MatchesPattern(name, pattern))
            continue;
        bool isFolder;
        if (entry->d_type == DT_DIR)
            isFolder = true;
        else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
            isFolder = IsFolder(base + name);
        else
            isFolder = false;
        if (isFolder != folders)
            continue;
        names.emplace_back(name);
        ++added;
    }
    closedir(dir);
    return added;
}

std::string FileSystem::ResolveIgnoringCase(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    if (leaf.empty())
        return path;
    std::shared_ptr<const std::vector<std::string>> names = KeptFolderNames().Get(folder);
    if (!names)
        return path;
    std::string found;
    int matches = 0;
    for (const std::string& name : *names) {
        if (strcasecmp(name.c_str(), leaf.c_str()) == 0) {
            found = name;
            ++matches;
        }
    }
    if (matches != 1)
        return path;
    return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

FILE* FileSystem::OpenFile(const std::string& path, const char* mode)
{
    if (path.empty() || !mode)
        return nullptr;
    return std::fopen(ResolveIgnoringCase(path).c_str(), mode);
}

bool FileSystem::IsFolder(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::Exists(const std::string& path)
{
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
}

bool FileSystem::GetFileStamp(const std::string& path, FileStamp& stamp)
{
    struct stat st{};
    if (stat(ResolveIgnoringCase(path).c_str(), &st) != 0)
        return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = Nanoseconds(st.st_mtim);
    stamp.changedNs = Nanoseconds(st.st_ctim);
    stamp.settled = IsSettled(st.st_mtim, now) && IsSettled(st.st_ctim, now);
    return true;
}

} // namespace platform
