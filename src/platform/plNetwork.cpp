/*
 * Reads the host name, resolves names to IPv4 addresses, sends an ICMP echo request and probes
 * Unix domain sockets. Each call stands alone and opens what it needs; only the echo sequence
 * number lives on between calls. Ping builds its packet, has it checksummed, sends it and then
 * sifts incoming packets until one matches or the time is up. Failures come back as false or as a
 * partly filled EchoReply, not as exceptions.
 */
#include "plNetwork.h"

#include "plClock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The Internet checksum over big-endian 16-bit words, returned in network order, ready to store.
// The checksum field inside the data must be zero on entry.
uint16_t Checksum(const unsigned char* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word padded with zero: 01 02 03 sums 0x0102 +
    // 0x0300 = 0x0402.
    if (length & 1)
        sum += static_cast<uint32_t>(data[length - 1] << 8);
    // Carries are added back in until none is left: 0x10001 becomes 0x0002, whose complement is
    // 0xFFFD.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// Owns the socket so that every return path of Ping closes it. Copying is deleted because two
// owners would close the same descriptor twice.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool Network::GetHostName(std::string& name)
{
    char buffer[256];
    if (gethostname(buffer, sizeof(buffer)) != 0)
        return false;
    // A name cut to fit the buffer may come back without its terminator.
    buffer[sizeof(buffer) - 1] = 0;
    name = buffer;
    return !name.empty();
}

bool Network::ResolveIPv4(const std::string& host, std::vector<std::string>& addresses)
{
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return false;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)))
            addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return !addresses.empty();
}

Network::EchoReply Network::Ping(const std::string& address, const std::string& payload, int milliseconds)
{
    EchoReply result;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
        return result;

    // Remembers which socket was opened, since the two deliver replies in different layouts.
    bool raw = false;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (fd < 0)
        return result;
    Descriptor guard(fd);

    static uint16_t s_sequence = 0;
    // A new number per call lets a late reply to an earlier request be told apart; it wraps from
    // 65535 to 0.
    const uint16_t sequence = ++s_sequence;
    const uint16_t identifier = static_cast<uint16_t>(getpid());
    // Zero-filled, so the checksum field is 0 while the sum is taken. The checksum must come last,
    // after all other fields and the payload.
    std::string packet(sizeof(icmphdr), '\0');
    packet += payload;
    auto* header = reinterpret_cast<icmphdr*>(packet.data());
    header->type = ICMP_ECHO;
    header->code = 0;
    header->un.echo.id = htons(identifier);
    header->un.echo.sequence = htons(sequence);
    header->checksum = Checksum(reinterpret_cast<const unsigned char*>(packet.data()), packet.size());

    const uint64_t start = Clock::TickCount64();
    if (sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) < 0)
        return result;
    result.sent = true;

    unsigned char buffer[2048];
    for (;;) {
        // The remaining time is worked out anew each round, so foreign packets and interrupted
        // polls cannot prolong the wait: of 1000 ms with 300 gone, poll gets 700. With 0 ms the
        // call returns right after sending, with sent true and no replies.
        const uint64_t elapsed = Clock::TickCount64() - start;
        if (elapsed >= static_cast<uint64_t>(milliseconds))
            return result;
        pollfd wait = {fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(milliseconds - elapsed));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return result;
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t count = recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (count < 0)
            continue;
        size_t offset = 0;
        if (raw) {
            // A raw socket sees the IP header and every ICMP packet of the machine.
            if (count < static_cast<ssize_t>(sizeof(iphdr)))
                continue;
            // The header length is counted in 32-bit words: 5 means 20 bytes, more when IP options
            // are present.
            offset = static_cast<size_t>(reinterpret_cast<const iphdr*>(buffer)->ihl) * 4;
        }
        if (static_cast<size_t>(count) < offset + sizeof(icmphdr))
            continue;
        const auto* reply = reinterpret_cast<const icmphdr*>(buffer + offset);
        if (reply->type != ICMP_ECHOREPLY || ntohs(reply->un.echo.sequence) != sequence)
            continue;
        // A datagram socket's identifier is set by the system; a raw one's is ours.
        if (raw && ntohs(reply->un.echo.id) != identifier)
            continue;
        char text[INET_ADDRSTRLEN];
        if (!inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text)))
            continue;
        result.replies = 1;
        result.address = text;
        result.roundTrip = static_cast<int>(Clock::TickCount64() - start);
        return result;
    }
}

bool Network::AcceptsLocal(const std::string& path)
{
    sockaddr_un address{};
    // The path's terminator must fit too, so a path as long as sun_path is refused.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // The connection succeeds once the listener's queue takes it, even before the server calls
    // accept.
    const bool accepted = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

} // namespace platform
