/*
 * Keeps one program-wide set of services in a function-local static, its members all null until
 * SetServices copies another over it.
 */
#include "vekAssemblyBuilder.h"

namespace
{
vekAssemblyBuilder::Services& Installed()
{
    static vekAssemblyBuilder::Services services{};
    return services;
}
} // namespace

vekAssemblyBuilder::~vekAssemblyBuilder() = default;

void vekAssemblyBuilder::SetServices(const Services& services)
{
    Installed() = services;
}

const vekAssemblyBuilder::Services& vekAssemblyBuilder::GetServices()
{
    return Installed();
}
