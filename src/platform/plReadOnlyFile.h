#pragma once
// A regular file opened once for reading, for as long as the object lives. What is read is
// the file that was checked: the name is opened once, never through a link in its last part
// and never blocking (a FIFO or device under the name is refused at once), and the open
// descriptor is checked to be a regular file. The reader then reads from that descriptor.
// A name a client gives is opened beneath its folder's descriptor (see ConfinedFolder).

#include <string>

namespace platform {

class ConfinedFolder;

class ReadOnlyFile
{
public:
    // Opens the file; see IsOpen and IsMissing for the outcome.
    explicit ReadOnlyFile(const std::string& path);
    // Opens `relative` beneath the folder: no link on the way or at its end, nothing outside.
    ReadOnlyFile(const ConfinedFolder& folder, const std::string& relative);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // True when a regular file is open.
    bool IsOpen() const { return m_fd >= 0; }
    // True when nothing stands under the name (its folder does not exist, or a part of it is
    // longer than any name the file system takes); false when something does that is not a
    // regular file one may read (a link, a FIFO, a folder).
    bool IsMissing() const { return m_missing; }
    // True when the name was refused for a link on its way or at its end, or for leaving the
    // folder it was opened beneath.
    bool IsOutside() const { return m_outside; }
    // Reads up to `size` bytes at the current position: the count read, 0 at the end, -1 on an
    // error (or when not open). An interrupted read is tried again.
    long Read(void* buffer, unsigned long size) const;
    // The open descriptor (blocking reads), owned by the object; -1 when not open.
    int GetDescriptor() const { return m_fd; }

private:
    int m_fd = -1;
    bool m_missing = false;
    bool m_outside = false;

    // Takes the result of the open: a regular file is kept, anything else closed and noted.
    void Take(int fd);
};

} // namespace platform
