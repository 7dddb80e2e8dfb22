#pragma once
// A file written whole as a new file in the target's folder and put in under the target's
// name once it is complete. The new file is made by this process (never an entry that was
// there before: no file another user planted, no link), this user's and mode 0600 from its
// first byte. It has no name while it is written (O_TMPFILE) and is linked in and renamed
// over the target only at Commit, so a process killed midway leaves nothing behind; where
// the file system cannot make a file without a name, it gets a hidden unique name
// (".orvane-" and six characters) that is removed when the write fails. The rename replaces
// whatever stood under the target's name, a link itself rather than what it points to, so
// nothing outside the folder is written and a failure midway leaves the target as it was.
// The folder is opened once: the new file and the rename are made relative to it.

#include <iosfwd>
#include <memory>
#include <string>

namespace platform {

class ConfinedFolder;

class ReplacingFile
{
public:
    // Makes the new file in the target's folder (a link in the folder's path is followed,
    // one under the target's own name is replaced); see IsOpen.
    explicit ReplacingFile(const std::string& target);
    // Makes the new file for `relative` beneath the folder: the folders on its way are opened
    // beneath the folder's descriptor without following any link (see ConfinedFolder).
    ReplacingFile(const ConfinedFolder& folder, const std::string& relative);
    // Removes the new file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // True while the new file is open for writing.
    bool IsOpen() const { return m_fd >= 0; }
    // The system's reason (an errno value) when the new file could not be made or the last
    // Commit failed; 0 otherwise. ELOOP or EXDEV: the name was refused beneath its folder.
    int GetError() const { return m_error; }
    // The new file's descriptor (owned by the object); -1 when none could be made.
    int GetDescriptor() const { return m_fd; }
    // What stands under the target's name now: a folder (which no file can replace), or a
    // regular file that grants no one write permission (kept as the user marked it).
    bool IsTargetFolder() const;
    bool IsTargetReadOnly() const;
    // An entry under the target's name that another user owns, in a folder that keeps each
    // user's entries (sticky) and is not this user's: the system refuses to replace it.
    bool IsTargetKept() const;
    // A stream that writes into the new file; it turns bad when a write fails, and Commit
    // then fails too.
    std::ostream& GetStream();
    // Why the stream turned bad: the errno of its first failed write (a full disk gives
    // ENOSPC); 0 while every write went through.
    int GetWriteError() const;
    // Gives the new file the permission bits of `mode` that the umask lets through, kept to
    // those of the file it replaces when that is this user's own regular file (a planted
    // file's wider bits are never taken over), and puts it in under the target's name.
    // False when any step fails (GetError and errno say why); the new file is then removed
    // and the target left as it was.
    bool Commit(unsigned mode);
    // As Commit, with exactly the permission bits given.
    bool CommitExact(unsigned bits);

private:
    class Buffer;
    std::unique_ptr<Buffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
    int m_holder = -1;
    std::string m_leaf;
    // The new file's name in the folder; empty while it has none.
    std::string m_temporary;
    int m_fd = -1;
    int m_error = 0;

    // Makes the new file in the opened folder.
    void Create();
    // Gives the unnamed new file a hidden unique name in the folder.
    bool LinkIn();
    bool Finish(unsigned bits);
    // Notes the reason of a failed step (errno) unless one is noted already; answers false.
    bool Fail();
    void RemoveTemporary();
};

} // namespace platform
