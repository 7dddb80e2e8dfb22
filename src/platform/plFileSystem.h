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
    // Per-user folder for run-time markers: $XDG_RUNTIME_DIR, else /tmp/orvane-<uid>
    // (created, private to the user); closing separator. Empty when neither is usable.
    static std::string GetRuntimeFolder();
    // Per-user folder for settings kept outside the configuration files (the registry's
    // stand-in): $XDG_CONFIG_HOME/orvane, else $HOME/.config/orvane; created when missing;
    // closing separator. Empty when it cannot be made.
    static std::string GetConfigFolder();
    // Per-user folder for data the program keeps from one run to the next (masters):
    // $XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane; created private to the user
    // when missing; closing separator. Empty when it cannot be made.
    static std::string GetDataFolder();
    // $TMPDIR, else /tmp, with a closing separator.
    static std::string GetTempFolder();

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
};

} // namespace platform
