#pragma once
// Test double of a connection over a test socket, which it owns.

#include "vekConnection.h"

class vekUTestClientSocket;

class vekUTestConnection : public vekConnection
{
public:
    // Over a new test socket with id 0 and no owner.
    vekUTestConnection();
    explicit vekUTestConnection(vekUTestClientSocket* socket);
    ~vekUTestConnection() override;
};
