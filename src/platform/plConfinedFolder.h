#pragma once
// A folder opened once, and names beneath it opened through its descriptor, one step for the
// whole name: every part of the name must be a real entry below the folder (no link is
// followed, no ".." climbs out, no absolute name), so a sub-folder swapped for a link between
// a check and an open is never followed, and nothing outside the folder is read or written.
// The kernel resolves the name when it can (openat2 with RESOLVE_BENEATH and
// RESOLVE_NO_SYMLINKS); where it cannot, the name is walked part by part with openat and
// O_NOFOLLOW.

#include <string>

namespace platform {

class ConfinedFolder
{
public:
    // Opens the folder itself; a link in the folder's own path is followed (the folder is the
    // program's choice, not a client's). See IsOpen.
    explicit ConfinedFolder(const std::string& path);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The folder's descriptor (O_PATH), owned by the object; -1 when it could not be opened.
    int GetDescriptor() const { return m_fd; }

    // Opens `relative` beneath the folder with the flags (O_CLOEXEC added; no link followed):
    // the new descriptor, owned by the caller, or -1 with errno set: ELOOP for a link on the
    // way or at the end, EXDEV for a name that leaves the folder, ENOENT when a part is missing
    // (or the folder itself); without the folder, the reason it could not be opened.
    int Open(const std::string& relative, int flags, unsigned mode = 0) const;
    // Opens the folder that holds the last part of `relative` beneath this one (O_PATH,
    // O_DIRECTORY; the folder itself for a name without folders) and sets `leaf` to that last
    // part. -1 with errno as Open, EINVAL for a name that ends in a folder ("", ".", "..", "x/").
    int OpenHolder(const std::string& relative, std::string& leaf) const;

    // Resolves every later name part by part, as where the kernel lacks openat2 (for tests).
    static void SetWalkOnly(bool walk);

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace platform
