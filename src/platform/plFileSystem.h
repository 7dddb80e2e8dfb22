#pragma once
// The folders the system lives in and the file-name rules of the platform: names are
// matched without regard to case where the system asks for a file it did not name itself.

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class FileSystem
{
public:
    // The separator between folder names: "/".
    static char GetSeparator() { return '/'; }

    // The full path of the running executable; empty when it cannot be found.
    static std::string GetProgramPath();
    // The executable's folder with a closing separator.
    static std::string GetProgramFolder();
    // Per-user folder for run-time markers: $XDG_RUNTIME_DIR when it is private to the user
    // (a real folder of this user with mode 0700), else orvane-<uid> in the temporary folder
    // (created, private to the user); closing separator. Empty when neither is usable: a folder
    // that is not private to the user is never taken.
    static std::string GetRuntimeFolder();
    // orvane-<uid> in the temporary folder, created private to the user; closing separator.
    // Empty when a folder of that name exists that is not private to the user.
    static std::string GetOwnTempFolder();
    // The folder GetRuntimeFolder makes when $XDG_RUNTIME_DIR is not usable, without closing
    // separator (for messages).
    static std::string GetOwnTempFolderName();
    // Per-user folder for settings kept outside the configuration files (the registry's
    // stand-in): $XDG_CONFIG_HOME/orvane, else $HOME/.config/orvane; created when missing;
    // closing separator. Empty when it cannot be made.
    static std::string GetConfigFolder();
    // Per-user folder for what is kept between runs (logs, script state):
    // $XDG_STATE_HOME/orvane, else $HOME/.local/state/orvane; created private when missing,
    // and made private when it is this user's real folder but open to others (as `mkdir -p`
    // leaves it); closing separator. Empty when it cannot be made, or is a link or another
    // user's folder.
    static std::string GetStateFolder();
    // Per-user folder for data the program keeps from one run to the next (masters):
    // $XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane; created private to the user
    // when missing; closing separator. Empty when it cannot be made.
    static std::string GetDataFolder();
    // $TMPDIR, else /tmp, with a closing separator. Shared with every user of the computer.
    static std::string GetTempFolder();

    // A folder private to this user: made with mode 0700 when missing; an existing entry is
    // taken only when it is a real folder (no link), owned by the user and closed to others.
    static bool MakePrivateFolder(const std::string& path);
    // Makes each missing folder of the path with mode 0700; true when the path is a folder then.
    static bool MakePrivateFolders(const std::string& path);
    // A new folder of a unique name (the prefix and six characters) in the parent, mode 0700;
    // its path with a closing separator, empty when none can be made.
    static std::string MakeUniqueFolder(const std::string& parent, const std::string& prefix);
    // True when the path is a real folder (no link) that nobody but its owner, who is root or
    // the owner of `reference`, can change, and the folder holding it is as safe (or sticky).
    static bool IsGuardedFolder(const std::string& path, const std::string& reference);
    // True when `path` lies inside `folder` with every link on the way resolved, the folder's
    // own and the path's last part included; parts that do not exist yet are taken as written,
    // every part with its exact letter case (another name that differs only in case is another
    // entry). A link inside the folder that leads out of it is outside.
    static bool IsInsideFolder(const std::string& folder, const std::string& path);
    // True when the path names a regular file (no link) owned by this user.
    static bool IsOwnFile(const std::string& path);

    // Opens for appending; a missing file is made with mode 0600. Never through a symbolic
    // link, and only a regular file owned by this user; null otherwise.
    static FILE* OpenPrivateAppend(const std::string& path);
    // Opens for writing and empties; a missing file is made with the mode under the umask.
    // Never through a symbolic link, and only a regular file; null otherwise.
    static FILE* OpenForWriting(const std::string& path, unsigned mode);
    // Makes a new file with the mode (under the umask) and opens it for writing; null when
    // any entry of that name exists, a link included.
    static FILE* CreateNewFile(const std::string& path, unsigned mode);
    // Gives the open file the permission bits of the mode that the process's umask lets through.
    static bool SetModeUnderUmask(FILE* file, unsigned mode);
    // The permission bits of the mode that the process's umask lets through.
    static unsigned UnderUmask(unsigned mode);
    // Gives the open file exactly the permission bits of the mode.
    static bool SetMode(FILE* file, unsigned mode);

    // Appends to `names` the entries of `folder` whose names match `pattern` ("*" and "?"
    // wildcards, case ignored; "*.*" matches every name), folders when `folders` is set and
    // everything else when it is clear. Names beginning with "." are never listed. Answers
    // the number of names added (0 also when the folder cannot be read).
    static int ListFolder(const std::string& folder, const std::string& pattern, bool folders,
                          std::vector<std::string>& names);
    // True when `name` matches the wildcard `pattern` ignoring case, as ListFolder matches.
    static bool MatchesPattern(const std::string& name, const std::string& pattern);

    // The path itself when it exists; otherwise the path with its last part replaced by the
    // one entry of the same folder that matches it ignoring case. When no entry or several
    // match, the path unchanged (so a new file gets the name as given). A folder's listing is
    // kept and listed again only when the folder changed (its modification time), so looking
    // up many names in one folder lists it once.
    static std::string ResolveIgnoringCase(const std::string& path);
    // fopen of ResolveIgnoringCase(path); null on failure.
    static FILE* OpenFile(const std::string& path, const char* mode);

    // True when the path names an existing folder.
    static bool IsFolder(const std::string& path);
    // True when the path names an existing entry of any kind.
    static bool Exists(const std::string& path);

    // What tells one version of a file from another: device, inode, size, and modification and
    // status-change times in nanoseconds. `settled` is false while the file changed so recently
    // that a further change in the same clock tick would leave its times as they are: such a
    // stamp cannot vouch that the file is unchanged later.
    struct FileStamp
    {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = -1;
        long long modifiedNs = 0;
        long long changedNs = 0;
        bool settled = false;

        bool SameVersion(const FileStamp& other) const
        {
            return device == other.device && inode == other.inode && size == other.size &&
                   modifiedNs == other.modifiedNs && changedNs == other.changedNs;
        }
    };
    // The stamp of the file at path (its link followed); false when it cannot be examined.
    static bool GetFileStamp(const std::string& path, FileStamp& stamp);
};

} // namespace platform
