/*
 * Fills a privately owned tool manager either from a live server interface or from a file, and can
 * write it back out. Both populate calls first make the interface load tool properties into its
 * own manager, then copy that manager.
 */
#include "zolServerInterfaceToolList.h"

#include "vekClientToolMGR.h"
#include "zolServerInterface.h"

zolServerInterfaceToolList::zolServerInterfaceToolList() : m_manager(std::make_unique<vekClientToolMGR>())
{
}

zolServerInterfaceToolList::~zolServerInterfaceToolList() = default;

bool zolServerInterfaceToolList::PopulateAll(zolServerInterface& serverInterface)
{
    serverInterface.LoadAllToolProperties();
    // Must follow the load, since the copy takes what the interface's manager holds at this
    // moment.
    m_manager->CopyFrom(serverInterface.GetToolManager());
    return true;
}

bool zolServerInterfaceToolList::PopulateSample(zolServerInterface& serverInterface)
{
    serverInterface.LoadSomeToolProperties();
    m_manager->CopyFrom(serverInterface.GetToolManager());
    return true;
}

bool zolServerInterfaceToolList::SaveToFile(const vekString& fileName) const
{
    return m_manager->SaveToFile(fileName);
}

bool zolServerInterfaceToolList::LoadFromFile(const vekString& fileName)
{
    return m_manager->LoadFromFile(fileName);
}
