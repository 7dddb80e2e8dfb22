#pragma once
// Walk over a vekConnectionManager, forwards with Next and backwards with Prev.

#include "vekTypedIT.h"

class vekConnection;
class vekConnectionManager;

class vekConnectionIT : public vekTypedIT<vekConnectionManager>
{
public:
    explicit vekConnectionIT(vekConnectionManager* connections, int mode = PLAIN);
    explicit vekConnectionIT(const vekConnectionManager* connections);
    ~vekConnectionIT() override;

    // The connection at the position; null outside the collection.
    vekConnection* GetConnection() const;
    vekConnection* Get() const { return GetConnection(); }
};
