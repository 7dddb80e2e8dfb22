/*
 * Builds a file's new content beside its target and swaps it in with one rename. Both constructors
 * open the folder as m_holder, work out m_leaf and call Create, which opens m_fd without a name or
 * under the hidden one in m_temporary. Content goes through GetStream or the descriptor, then
 * Commit or CommitExact passes the permission bits to Finish, which flushes, sets the mode, names,
 * closes and renames. A failed step records its errno in m_error. Finish gives up the descriptor
 * whatever the outcome, so one object can commit only once.
 */
#include "plReplacingFile.h"

#include "plConfinedFolder.h"
#include "plFileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <streambuf>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int NAME_ATTEMPTS = 100;

// A hidden name of fixed length, so any target name the file system takes can be written.
std::string UniqueName()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(std::rand());
    std::string name = ".orvane-";
    // The minus one leaves out the terminating zero: with 62 letters, byte 200 gives 200 % 62 =
    // 14, the letter O.
    for (unsigned char byte : bytes)
        name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

} // namespace

// Writes what the stream is given straight to the descriptor, in the pieces it comes in.
class ReplacingFile::Buffer : public std::streambuf
{
public:
    explicit Buffer(int fd) : m_fd(fd) {}
    // The reason the first failed write gave; 0 while none failed.
    int GetError() const { return m_error; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        // write may take only part of the data, so the loop goes on from what is done. The short
        // count returned after a failure is what turns the ostream bad.
        std::streamsize done = 0;
        while (done < size) {
            const ssize_t wrote = write(m_fd, data + done, static_cast<size_t>(size - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            // A write of nothing counts as a full disk; going round again could loop forever.
            if (wrote <= 0) {
                if (m_error == 0)
                    m_error = wrote < 0 ? errno : ENOSPC;
                break;
            }
            done += wrote;
        }
        return done;
    }
    // No put area is ever set, so a single character put into the stream arrives here and is
    // written at once.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

private:
    int m_fd;
    int m_error = 0;
};

ReplacingFile::ReplacingFile(const std::string& target)
{
    if (target.empty() || target.back() == '/') {
        m_error = EINVAL;
        return;
    }
    const size_t slash = target.rfind('/');
    // The part before the last slash: "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives
    // ".".
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
    m_holder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_holder < 0) {
        Fail();
        return;
    }
    m_leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    Create();
}

ReplacingFile::ReplacingFile(const ConfinedFolder& folder, const std::string& relative)
{
    m_holder = folder.OpenHolder(relative, m_leaf);
    if (m_holder < 0) {
        Fail();
        return;
    }
    Create();
}

void ReplacingFile::Create()
{
    // Checked before anything is written: an unnamed file would otherwise meet a too long target
    // name only at the final rename.
    const long limit = fpathconf(m_holder, _PC_NAME_MAX);
    if (m_leaf.empty() || m_leaf.size() > static_cast<size_t>(limit > 0 ? limit : NAME_MAX)) {
        m_error = m_leaf.empty() ? EINVAL : ENAMETOOLONG;
        return;
    }
    m_fd = openat(m_holder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd >= 0)
        return;
    // File systems without unnamed files: a hidden new file of a unique name instead.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        Fail();
        return;
    }
    for (int attempt = 0; attempt < NAME_ATTEMPTS && m_fd < 0; ++attempt) {
        const std::string name = UniqueName();
        // O_EXCL makes the open fail with EEXIST on a name already there, which leads to another
        // name; other errors end the loop.
        m_fd = openat(m_holder, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_temporary = name;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        Fail();
}

bool ReplacingFile::IsTargetFolder() const
{
    struct stat st{};
    return m_holder >= 0 && fstatat(m_holder, m_leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

bool ReplacingFile::IsTargetReadOnly() const
{
    struct stat st{};
    return m_holder >= 0 && fstatat(m_holder, m_leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool ReplacingFile::IsTargetKept() const
{
    struct stat folder
    {
    };
    struct stat st
    {
    };
    const uid_t user = geteuid();
    // The superuser replaces any entry.
    return user != 0 && m_holder >= 0 && fstat(m_holder, &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           folder.st_uid != user && fstatat(m_holder, m_leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_uid != user;
}

std::ostream& ReplacingFile::GetStream()
{
    if (!m_stream) {
        m_buffer = std::make_unique<Buffer>(m_fd);
        m_stream = std::make_unique<std::ostream>(m_buffer.get());
        // A bad stream drops what it is given, so no write reaches descriptor -1.
        if (m_fd < 0)
            m_stream->setstate(std::ios::badbit);
    }
    return *m_stream;
}

int ReplacingFile::GetWriteError() const
{
    return m_buffer ? m_buffer->GetError() : 0;
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0)
        close(m_fd);
    RemoveTemporary();
    if (m_holder >= 0)
        close(m_holder);
}

bool ReplacingFile::Fail()
{
    // The first reason is kept, as later steps may fail for reasons of their own.
    if (m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    return false;
}

void ReplacingFile::RemoveTemporary()
{
    if (!m_temporary.empty())
        unlinkat(m_holder, m_temporary.c_str(), 0);
    m_temporary.clear();
}

bool ReplacingFile::LinkIn()
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_fd);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string name = UniqueName();
        // By the descriptor itself where the kernel allows it, else through its /proc entry.
        int linked = linkat(m_fd, "", m_holder, name.c_str(), AT_EMPTY_PATH);
        // A taken name is no reason to try the other way; the loop picks a new name instead.
        if (linked != 0 && errno != EEXIST)
            linked = linkat(AT_FDCWD, self, m_holder, name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked == 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return Fail();
    }
    return Fail();
}

bool ReplacingFile::Commit(unsigned mode)
{
    unsigned bits = FileSystem::UnderUmask(mode);
    struct stat replaced{};
    // Bits are only ever taken away here: 0644 over a file of 0600 gives 0600.
    if (m_holder >= 0 && fstatat(m_holder, m_leaf.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(replaced.st_mode) && replaced.st_uid == getuid())
        bits &= replaced.st_mode & 07777;
    return Finish(bits);
}

bool ReplacingFile::CommitExact(unsigned bits)
{
    return Finish(bits & 07777);
}

bool ReplacingFile::Finish(unsigned bits)
{
    if (m_fd < 0)
        return false;
    m_error = 0;
    bool done = !m_stream || m_stream->flush().good();
    if (!done)
        m_error = m_buffer->GetError() != 0 ? m_buffer->GetError() : EIO;
    // Set while the file still lacks the target's name, so nobody finds it there with other bits.
    done = done && (fchmod(m_fd, static_cast<mode_t>(bits)) == 0 || Fail());
    done = done && (!m_temporary.empty() || LinkIn());
    // close stands first in the expression so that it runs even after a failed step; a late write
    // error can surface here.
    done = (close(m_fd) == 0 || Fail()) && done;
    m_fd = -1;
    done = done && (renameat(m_holder, m_temporary.c_str(), m_holder, m_leaf.c_str()) == 0 || Fail());
    // The rename used up the temporary name; while it is still noted, RemoveTemporary tries to
    // unlink it.
    if (done)
        m_temporary.clear();
    RemoveTemporary();
    // Removing the temporary file may have changed errno, so the noted reason is put back.
    if (!done)
        errno = m_error;
    return done;
}

} // namespace platform
