#pragma once
// A blocking client connection to a port of this machine, for the benchmarks that play a
// client themselves: connects with retries for up to 3 s (the server may still be starting),
// without Nagle's delay, as I++ clients send one line and wait. -1 when nothing answered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

inline int ConnectBlocking(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int attempt = 0; attempt < 300; ++attempt)
    {
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        {
            const int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            return fd;
        }
        usleep(10000);
    }
    close(fd);
    return -1;
}
