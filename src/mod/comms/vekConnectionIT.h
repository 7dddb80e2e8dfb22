#pragma once
// Walk over a vekConnectionManager, forwards with Next and backwards with Prev.

#include "vekIterator.h"

class vekConnection;
class vekConnectionManager;

class vekConnectionIT : public vekIterator
{
public:
    explicit vekConnectionIT(vekConnectionManager* connections, int mode = PLAIN);
    explicit vekConnectionIT(const vekConnectionManager* connections);
    ~vekConnectionIT() override;

    // The connection at the position; null outside the collection.
    vekConnection* GetConnection() const;
    vekConnection* Get() const { return GetConnection(); }
};
