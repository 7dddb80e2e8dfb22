#include "vekDataLoader.h"

namespace
{
// Set once by the application at start-up and read without a lock.
vekDataLoaderFactory s_dataLoaderFactory = nullptr;
}

vekDataLoader::~vekDataLoader() = default;

vekDataLoader* CreateDataLoader(const char* fileName)
{
    return s_dataLoaderFactory ? s_dataLoaderFactory(fileName) : nullptr;
}

vekDataLoaderFactory SetDataLoaderFactory(vekDataLoaderFactory factory)
{
    const vekDataLoaderFactory previous = s_dataLoaderFactory;
    s_dataLoaderFactory = factory;
    return previous;
}
