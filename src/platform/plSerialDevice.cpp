/*
 * Drives a serial line through a non-blocking terminal descriptor, with poll doing all the
 * waiting. A second descriptor, an eventfd that lives as long as the object, is polled beside the
 * line so that another thread can end a wait. Open takes the exclusive hold and clears an old
 * cancel, Configure then sets the line, and a reader alternates WaitForInput and Read while Write
 * runs its own wait for room. Failures of a wait go to the atomic m_lineError, apart from
 * m_lastError, so that other threads can ask for them.
 */
#include "plSerialDevice.h"

#include "plClock.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// Only exact rates of the table are accepted; for others `speed` stays unset and must not be used.
bool ToSpeed(int baudRate, speed_t& speed)
{
    static const struct { int rate; speed_t speed; } kRates[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
        {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
        {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
        {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
        {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    };
    for (const auto& r : kRates) {
        if (r.rate == baudRate) {
            speed = r.speed;
            return true;
        }
    }
    return false;
}

bool SetModemLine(int fd, int line, bool on)
{
    // These requests set or clear just the bits in the mask, so changing DTR leaves RTS as it is.
    return ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

} // namespace

SerialDevice::SerialDevice()
{
    // Non-blocking, so that clearing the counter when a device opens returns at once if no cancel
    // is pending. Should the creation fail, the descriptor stays -1 and waits work without
    // cancelling.
    m_cancelFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SerialDevice::~SerialDevice()
{
    Close();
    if (m_cancelFd >= 0)
        close(m_cancelFd);
}

bool SerialDevice::AdoptDescriptor(int fd, const std::string& path)
{
    // Held exclusively, against our own processes (flock) and other programs (TIOCEXCL).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere is reported as EBUSY, which tells the caller that the device is in
        // use.
        m_lastError = errno == EWOULDBLOCK ? EBUSY : errno;
        close(fd);
        return false;
    }
    ioctl(fd, TIOCEXCL);
    m_fd = fd;
    m_path = path;
    m_lastError = 0;
    m_lineError = 0;
    // A cancel stays set until it is read. Without this read, the first wait on the newly opened
    // device would end as Cancelled.
    if (m_cancelFd >= 0) {
        eventfd_t ignored;
        eventfd_read(m_cancelFd, &ignored);
    }
    return true;
}

bool SerialDevice::Open(const std::string& path)
{
    Close();
    if (path.empty()) {
        m_lastError = ENOENT;
        return false;
    }
    // O_NONBLOCK keeps open from waiting for a carrier and later reads and writes from blocking;
    // O_NOCTTY keeps the line from becoming the process's controlling terminal.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_lastError = errno;
        return false;
    }
    if (!isatty(fd)) {
        m_lastError = ENOTTY;
        close(fd);
        return false;
    }
    return AdoptDescriptor(fd, path);
}

void SerialDevice::Close()
{
    // The cancel descriptor stays open for the next Open; only the destructor closes it.
    if (m_fd < 0)
        return;
    close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool SerialDevice::Configure(const SerialSettings& settings)
{
    if (m_fd < 0) {
        m_lastError = EBADF;
        return false;
    }
    speed_t speed;
    // Everything is checked before the device is touched, so a refused setting leaves the line as
    // it was. The check also keeps the index into kSizes within 0 to 3.
    if (!ToSpeed(settings.baudRate, speed) || settings.dataBits < 5 || settings.dataBits > 8
        || settings.parity < 0 || settings.parity > 4 || settings.stopBits < 0 || settings.stopBits > 2) {
        m_lastError = EINVAL;
        return false;
    }
    termios tio{};
    if (tcgetattr(m_fd, &tio) != 0) {
        m_lastError = errno;
        return false;
    }
    // The current attributes are the base; translation, echo, line editing and signal characters
    // are switched off so that bytes pass unchanged.
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a cable without it still works; CREAD switches the
    // receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag |= kSizes[settings.dataBits - 5];
    switch (settings.parity) {
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant: with PARODD it is mark, without it space.
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (settings.parity != 0)
        tio.c_iflag |= INPCK;
    if (settings.stopBits != 0)
        tio.c_cflag |= CSTOPB;
    if (settings.xonXoff)
        tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VSTART] = 17;
    tio.c_cc[VSTOP] = 19;
    // With both at 0 a read returns at once with what is there, even nothing, and leaves the
    // waiting to poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0) {
        m_lastError = errno;
        return false;
    }
    m_lastError = 0;
    return true;
}

bool SerialDevice::SetDTR(bool on)
{
    return m_fd >= 0 && SetModemLine(m_fd, TIOCM_DTR, on);
}

bool SerialDevice::SetRTS(bool on)
{
    return m_fd >= 0 && SetModemLine(m_fd, TIOCM_RTS, on);
}

bool SerialDevice::GetCTS(bool& on) const
{
    int lines = 0;
    if (m_fd < 0 || ioctl(m_fd, TIOCMGET, &lines) != 0)
        return false;
    on = (lines & TIOCM_CTS) != 0;
    return true;
}

bool SerialDevice::Purge()
{
    return m_fd >= 0 && tcflush(m_fd, TCIOFLUSH) == 0;
}

int SerialDevice::BytesWaiting() const
{
    int count = 0;
    if (m_fd < 0 || ioctl(m_fd, FIONREAD, &count) != 0)
        return 0;
    return count;
}

SerialWait SerialDevice::WaitForInput(int milliseconds)
{
    if (m_fd < 0)
        return SerialWait::Failed;
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_cancelFd, POLLIN, 0}};
    uint64_t deadline = Clock::TickCount64() + static_cast<uint64_t>(milliseconds < 0 ? 0 : milliseconds);
    for (;;) {
        // The remaining time is worked out anew on each turn, so a signal does not lengthen the
        // wait: of 500 ms, interrupted after 200, 300 are left.
        int timeout = -1;
        if (milliseconds >= 0) {
            uint64_t now = Clock::TickCount64();
            timeout = now >= deadline ? 0 : static_cast<int>(deadline - now);
        }
        int ready = poll(fds, m_cancelFd >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            m_lineError = errno;
            return SerialWait::Failed;
        }
        if (ready == 0)
            return SerialWait::TimedOut;
        // Tested before the line, so a cancel wins over waiting bytes. The counter is not read
        // here; it stays set and wakes the other waiters too.
        if (m_cancelFd >= 0 && (fds[1].revents & POLLIN))
            return SerialWait::Cancelled;
        // A hung-up line answers "readable" for ever while the byte count fails (EIO), so
        // readable alone is no input: only bytes that wait are.
        const bool broken = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        int count = 0;
        if (ioctl(m_fd, FIONREAD, &count) != 0) {
            m_lineError = errno;
            return SerialWait::Failed;
        }
        // Bytes that came before a hang-up are still delivered: 12 bytes with POLLHUP give Input,
        // and Failed follows once the count is 0.
        if (count > 0 || !broken)
            return SerialWait::Input;
        m_lineError = EIO;
        return SerialWait::Failed;
    }
}

void SerialDevice::CancelWait()
{
    if (m_cancelFd >= 0)
        eventfd_write(m_cancelFd, 1);
}

int SerialDevice::Read(char* buffer, int maximum)
{
    if (m_fd < 0 || !buffer || maximum <= 0)
        return m_fd < 0 ? -1 : 0;
    for (;;) {
        ssize_t n = read(m_fd, buffer, static_cast<size_t>(maximum));
        if (n >= 0) {
            m_lastError = 0;
            return static_cast<int>(n);
        }
        if (errno == EINTR)
            continue;
        // Nothing waiting is no failure, so m_lastError keeps its value.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        m_lastError = errno;
        return -1;
    }
}

int SerialDevice::Write(const char* data, int length, int milliseconds)
{
    if (m_fd < 0 || (!data && length > 0)) {
        m_lastError = EBADF;
        return -1;
    }
    uint64_t deadline = Clock::TickCount64() + static_cast<uint64_t>(milliseconds < 0 ? 0 : milliseconds);
    int written = 0;
    while (written < length) {
        ssize_t n = write(m_fd, data + written, static_cast<size_t>(length - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            m_lastError = errno;
            // Bytes already sent are not hidden by a later error: a failure after 40 of 100 bytes
            // returns 40, with the reason in m_lastError.
            return written > 0 ? written : -1;
        }
        int timeout = -1;
        if (milliseconds >= 0) {
            uint64_t now = Clock::TickCount64();
            // The deadline is looked at only when the device takes no more, so even a time of 0
            // writes what fits at once.
            if (now >= deadline)
                break;
            timeout = static_cast<int>(deadline - now);
        }
        pollfd fd = {m_fd, POLLOUT, 0};
        if (poll(&fd, 1, timeout) < 0 && errno != EINTR) {
            m_lastError = errno;
            break;
        }
    }
    m_lastError = written == length ? 0 : ETIMEDOUT;
    return written;
}

bool SerialDevice::OpenPseudoTerminal(SerialDevice& master, std::string& slavePath)
{
    master.Close();
    int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        master.m_lastError = errno;
        return false;
    }
    char name[128];
    // The other end can't be opened until it has been granted and unlocked, so both come before
    // its name is handed out.
    if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, name, sizeof(name)) != 0) {
        master.m_lastError = errno;
        close(fd);
        return false;
    }
    // The controlling end belongs to this object alone and is not locked: every controlling
    // end is an open of the one /dev/ptmx, so a lock would allow one pseudo-terminal at a time.
    master.m_fd = fd;
    master.m_path = "/dev/ptmx";
    master.m_lastError = 0;
    master.m_lineError = 0;
    if (master.m_cancelFd >= 0) {
        eventfd_t ignored;
        eventfd_read(master.m_cancelFd, &ignored);
    }
    // The controlling end passes bytes unchanged too.
    SerialSettings raw;
    raw.baudRate = 115200;
    master.Configure(raw);
    slavePath = name;
    return true;
}

std::string SerialDevice::DefaultDevicePath(const std::string& portName)
{
    // "COM3" gives /dev/ttyS2. "COM", "COM0", "COM257" and "COM1a" come back unchanged as paths; a
    // number too long for strtol saturates and so fails the range check as well.
    if (portName.size() > 3 && (portName[0] == 'C' || portName[0] == 'c') && (portName[1] == 'O' || portName[1] == 'o')
        && (portName[2] == 'M' || portName[2] == 'm')) {
        bool digits = true;
        // The cast is needed because isdigit is undefined for negative char values.
        for (size_t i = 3; i < portName.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(portName[i]));
        if (digits) {
            long number = std::strtol(portName.c_str() + 3, nullptr, 10);
            if (number >= 1 && number <= 256)
                return "/dev/ttyS" + std::to_string(number - 1);
        }
    }
    return portName;
}

} // namespace platform
