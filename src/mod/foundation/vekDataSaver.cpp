#include "vekDataSaver.h"

namespace
{
// Set once by the application at start-up and read without a lock.
vekDataSaverFactory s_dataSaverFactory = nullptr;
}

vekDataSaver::~vekDataSaver() = default;

vekDataSaver* CreateDataSaver(const char* fileName, const char* rootName)
{
    return s_dataSaverFactory ? s_dataSaverFactory(fileName, rootName) : nullptr;
}

vekDataSaverFactory SetDataSaverFactory(vekDataSaverFactory factory)
{
    const vekDataSaverFactory previous = s_dataSaverFactory;
    s_dataSaverFactory = factory;
    return previous;
}
