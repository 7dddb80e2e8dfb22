#pragma once
// Reads the tools of a server with their properties into the tools of the server interface
// that owns this: one tool, every tool, or those at some positions of the server's list. The
// found tool is selected again afterwards.

#include <vector>

class vekString;
class zolServerInterface;

class zolToolLoader
{
public:
    // The owner sends the commands and must outlive this.
    explicit zolToolLoader(zolServerInterface& owner);
    zolToolLoader(const zolToolLoader&) = delete;
    zolToolLoader& operator=(const zolToolLoader&) = delete;

    // Every property of the tool into the found tool (groups of properties declared only).
    void LoadProperties(const vekString& name);
    // EnumTools, then the properties of the tools at the positions that exist (every tool
    // for no positions); the found tool is selected again.
    void LoadList(const std::vector<int>& positions);

private:
    zolServerInterface& m_owner;
};
