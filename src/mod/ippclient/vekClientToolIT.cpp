/*
 * Builds writable or read-only walks over a vekClientToolCO and leaves the position and the
 * stepping to vekTypedIT.
 */
#include "vekClientToolIT.h"

#include "vekClientToolCO.h"

vekClientToolIT::vekClientToolIT(vekClientToolCO& collection, int mode) : vekTypedIT(&collection, mode)
{
}

vekClientToolIT::vekClientToolIT(const vekClientToolCO& collection) : vekTypedIT(&collection)
{
}

vekClientToolIT::vekClientToolIT(const vekClientToolIT& other)
    : vekTypedIT(static_cast<const vekClientToolCO*>(nullptr))
{
    // GetCollection is null for a read-only walk, so its copy attaches through the const path and
    // stays read-only.
    if (other.GetCollection() != nullptr)
        Attach(other.GetCollection(), other.m_mode);
    else
        AttachConst(other.GetWalkedCollection(), other.m_mode);
}

vekClientToolIT::~vekClientToolIT() = default;

const vekClientTool* vekClientToolIT::Get() const
{
    return AddressAtPosition();
}
