/*
 * Holds one factory pointer for the whole process and routes loader requests to it, so installing
 * a factory affects later calls only.
 */
#include "vekMeshLoader.h"

namespace
{
vekMeshLoaderFactory s_factory = nullptr;
} // namespace

vekMeshLoader::vekMeshLoader(const char* fileName)
    : m_fileName(fileName)
{
}

vekMeshLoader::~vekMeshLoader() = default;

void SetMeshLoaderFactory(vekMeshLoaderFactory factory)
{
    s_factory = factory;
}

vekMeshLoader* CreateMeshLoader(const char* fileName)
{
    return s_factory ? s_factory(fileName) : nullptr;
}
