#pragma once
// One accepted client of the TCP server: its socket (owned) and the address and port of
// the listening socket that accepted it, which is the connection's key.

#include "vekSocketInfo.h"

class vekClientSocket;
class vekSocket;

class vekConnection
{
public:
    // Takes ownership of the socket.
    vekConnection(vekClientSocket* socket, const vekSocketInfo& info);
    explicit vekConnection(vekClientSocket* socket);
    vekConnection(const vekConnection&) = delete;
    vekConnection& operator=(const vekConnection&) = delete;

    virtual bool HasSocket(const vekSocket* socket) const;
    // The socket's SendText: the byte count, or -1 with the socket error in `error`.
    virtual int Send(const vekString& text, int& error);
    // Closes and deletes the socket.
    virtual ~vekConnection();

    vekClientSocket* GetSocket() const { return m_socket; }
    const vekSocketInfo& GetInfo() const { return m_info; }
    // This end of the client's socket.
    int GetLocalPort() const;
    vekString GetLocalAddress() const;
    // The client socket's type: 1 for an I++ port, 0 otherwise.
    int GetType() const;

private:
    vekClientSocket* m_socket;
    vekSocketInfo m_info;
};

// The I++ port that is served as I++ without a protocol key of its own.
constexpr int vekDEFAULT_IPLUSPLUS_PORT = 1294;

// The kind of client a port serves, from the key named by the port number in section
// "SERVER": 1 (I++) when the key reads "IPLUSPLUS" ignoring case, 0 for any other text.
// A missing or empty key gives 0, except for port vekDEFAULT_IPLUSPLUS_PORT, which gets
// "IPLUSPLUS" written and gives 1.
int GetConnectionType(int port);
// "Connection_I++" for type 1, "Connection_???" for any other.
vekString GetConnectionTypeName(int type);
// GetConnectionType (port) is 1.
bool IsIPlusPlusPort(int port);
