#include "plReplacingFile.h"

#include "plFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// Writes what the stream is given straight to the descriptor, in the pieces it comes in.
class ReplacingFile::Buffer : public std::streambuf
{
public:
    explicit Buffer(int fd) : m_fd(fd) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        std::streamsize done = 0;
        while (done < size) {
            const ssize_t wrote = write(m_fd, data + done, static_cast<size_t>(size - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                if (m_error == 0)
                    m_error = wrote < 0 ? errno : EIO;
                break;
            }
            done += wrote;
        }
        return done;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

public:
    // The errno of the first write that failed; 0 while none did.
    int GetError() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

ReplacingFile::ReplacingFile(const std::string& target)
    : m_target(target)
{
    if (target.empty() || target.back() == '/')
        return;
    // Hidden and unique: mkostemp makes it with O_EXCL and mode 0600.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + leaf + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    m_fd = fd;
    m_temporary = name.data();
}

std::ostream& ReplacingFile::GetStream()
{
    if (!m_stream) {
        m_buffer = std::make_unique<Buffer>(m_fd);
        m_stream = std::make_unique<std::ostream>(m_buffer.get());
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
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_temporary.c_str());
    }
}

bool ReplacingFile::Commit(unsigned mode)
{
    if (m_fd < 0)
        return false;
    if (m_stream && !m_stream->flush().good()) {
        close(m_fd);
        m_fd = -1;
        unlink(m_temporary.c_str());
        return false;
    }
    mode_t bits = static_cast<mode_t>(FileSystem::UnderUmask(mode));
    struct stat replaced{};
    if (lstat(m_target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) && replaced.st_uid == getuid())
        bits &= replaced.st_mode & 07777;
    bool done = fchmod(m_fd, bits) == 0;
    done = close(m_fd) == 0 && done;
    m_fd = -1;
    done = done && rename(m_temporary.c_str(), m_target.c_str()) == 0;
    if (!done)
        unlink(m_temporary.c_str());
    return done;
}

} // namespace platform
