#pragma once
// Walk over a vekSocketCO, forwards with Next and backwards with Prev.

#include "vekTypedIT.h"

class vekSocket;
class vekSocketCO;

class vekSocketIT : public vekTypedIT<vekSocketCO>
{
public:
    explicit vekSocketIT(vekSocketCO* sockets, int mode = PLAIN);
    explicit vekSocketIT(const vekSocketCO* sockets);
    ~vekSocketIT() override;

    // The socket at the position; null outside the collection.
    vekSocket* GetClientSocket() const;
    vekSocket* Get() const { return GetClientSocket(); }
};
