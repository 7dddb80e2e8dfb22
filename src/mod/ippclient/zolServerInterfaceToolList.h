#pragma once
// The tools of a server as a list of its own: filled from a server interface (every tool
// with its properties, or a sample of three), saved to and loaded from an XML file.

#include <memory>

class vekClientToolMGR;
class vekString;
class zolServerInterface;

class zolServerInterfaceToolList
{
public:
    zolServerInterfaceToolList();
    zolServerInterfaceToolList(const zolServerInterfaceToolList&) = delete;
    zolServerInterfaceToolList& operator=(const zolServerInterfaceToolList&) = delete;
    virtual ~zolServerInterfaceToolList();

    // Reads every tool of the server with its properties and copies the interface's
    // tools. True.
    bool PopulateAll(zolServerInterface& serverInterface);
    // The same for the tools at the positions 10, 17 and 25 of the server's list. True.
    bool PopulateSample(zolServerInterface& serverInterface);
    vekClientToolMGR& GetManager() { return *m_manager; }
    bool SaveToFile(const vekString& fileName) const;
    bool LoadFromFile(const vekString& fileName);

private:
    std::unique_ptr<vekClientToolMGR> m_manager;
};
