#pragma once
// A file written whole under a new name in the target's folder and renamed over the target
// once it is complete. The new file is made by this process (never an entry that was there
// before: no file another user planted, no link), this user's and mode 0600 from its first
// byte. The rename replaces whatever stood under the target's name, a link itself rather than
// what it points to, so nothing outside the folder is written and a failure midway leaves the
// target as it was.

#include <iosfwd>
#include <memory>
#include <string>

namespace platform {

class ReplacingFile
{
public:
    // Makes the new file beside the target; see IsOpen.
    explicit ReplacingFile(const std::string& target);
    // Removes the new file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // True while the new file is open for writing.
    bool IsOpen() const { return m_fd >= 0; }
    // The new file's descriptor (owned by the object); -1 when none could be made.
    int GetDescriptor() const { return m_fd; }
    // A stream that writes into the new file; it turns bad when a write fails, and Commit
    // then fails too.
    std::ostream& GetStream();
    // Why the stream turned bad: the errno of its first failed write (a full disk gives
    // ENOSPC); 0 while every write went through.
    int GetWriteError() const;
    // Gives the new file the permission bits of `mode` that the umask lets through, kept to
    // those of the file it replaces when that is this user's own regular file (a planted
    // file's wider bits are never taken over), closes it and renames it over the target.
    // False when any step fails; the new file is then removed and the target left as it was.
    bool Commit(unsigned mode);

private:
    class Buffer;
    std::unique_ptr<Buffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};

} // namespace platform
