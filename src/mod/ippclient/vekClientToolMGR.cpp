/*
 * Keeps one collection of client tools and two indexes into it, for the current and the found
 * tool. The setters make sure that a tool of the name exists and then store its index; the getters
 * turn the index back into a tool and answer null, an empty name or 0 when it lies outside. Adding
 * appends and replacing keeps the slot, so neither disturbs the indexes, while RemoveTool has to
 * correct them. Saved files carry the tools but not the indexes.
 */
#include "vekClientToolMGR.h"

#include "vekClassInfo.h"
#include "vekClientTool.h"
#include "vekClientToolIT.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

const vekClassInfo vekClientToolMGR::s_classInfo("vekClientToolMGR", &vekClientToolMGR::CreateDefault);

vekClassBase* vekClientToolMGR::CreateDefault()
{
    return new vekClientToolMGR();
}

vekClientToolMGR::vekClientToolMGR() = default;

vekClientToolMGR::~vekClientToolMGR() = default;

const vekClassInfo* vekClientToolMGR::GetClassInfo() const
{
    return &s_classInfo;
}

void vekClientToolMGR::SetCurrentTool(const vekString& name)
{
    if (!m_tools.Contains(name))
    {
        vekClientTool tool;
        tool.SetProperty("Name", name);
        m_tools.AddClientTool(tool);
    }
    // Looked up after the add, so a name that was already present and one just appended both give
    // their index.
    m_current = m_tools.FindIndex(name);
}

void vekClientToolMGR::SetFoundTool(const vekString& name)
{
    if (!m_tools.Contains(name))
    {
        vekClientTool tool;
        tool.SetProperty("Name", name);
        AddOrReplace(tool);
    }
    m_found = m_tools.FindIndex(name);
}

void vekClientToolMGR::AddOrReplace(const vekClientTool& tool)
{
    // Replace works in place on the first tool of that name; a false answer means that there is
    // none, and only then is a copy appended.
    if (!m_tools.Replace(tool, tool.GetName()))
        m_tools.AddClientTool(tool);
}

bool vekClientToolMGR::HasTool(const vekString& name) const
{
    return m_tools.Contains(name);
}

vekClientTool* vekClientToolMGR::GetCurrentTool()
{
    return m_current >= 0 && m_current < m_tools.GetCount() ? &m_tools.GetAt(m_current) : nullptr;
}

vekClientTool* vekClientToolMGR::GetFoundTool()
{
    return m_found >= 0 && m_found < m_tools.GetCount() ? &m_tools.GetAt(m_found) : nullptr;
}

vekString vekClientToolMGR::GetCurrentToolName() const
{
    return m_current >= 0 && m_current < m_tools.GetCount() ? m_tools.GetAt(m_current).GetName() : vekString();
}

vekString vekClientToolMGR::GetFoundToolName() const
{
    return m_found >= 0 && m_found < m_tools.GetCount() ? m_tools.GetAt(m_found).GetName() : vekString();
}

double vekClientToolMGR::GetAvrRadius(bool found) const
{
    const int index = found ? m_found : m_current;
    if (index < 0 || index >= m_tools.GetCount())
        return 0.0;
    double radius = 0.0;
    if (!m_tools.GetAt(index).GetProperty("AvrRadius").GetAsDouble(radius))
        return 0.0;
    return radius;
}

vekClientToolIT* vekClientToolMGR::GetIterator() const
{
    return new vekClientToolIT(m_tools);
}

void vekClientToolMGR::RemoveTool(int index)
{
    if (index < 0 || index >= m_tools.GetCount())
        return;
    m_tools.RemoveClientTool(index);
    // Runs after the removal, against the old index: with current 2 and found 4, removing index 2
    // makes current -1 and found 3, the new place of the same tool.
    for (int* kept : {&m_current, &m_found})
    {
        if (*kept == index)
            *kept = -1;
        else if (*kept > index)
            --*kept;
    }
}

void vekClientToolMGR::CopyFrom(const vekClientToolMGR& other)
{
    if (&other == this)
        return;
    m_tools.CopyFrom(other.m_tools);
    // The same positions in the copied collection hold the copies of the other's tools.
    m_current = other.m_current;
    m_found = other.m_found;
    m_enumTarget = other.m_enumTarget;
}

bool vekClientToolMGR::SaveToFile(const vekString& fileName) const
{
    vekXMLDataSaver writer(fileName, "vekXMLTree");
    if (writer.HasError())
        return false;
    vekSessionSaver saver(&writer);
    m_tools.Save(saver);
    // Writing the tools can fail after the file was opened, so the writer is asked a second time.
    return !writer.HasError();
}

bool vekClientToolMGR::LoadFromFile(const vekString& fileName)
{
    vekXMLDataLoader reader(fileName);
    if (!reader.IsLoaded())
        return false;
    vekSessionLoader loader(&reader);
    // Loaded tools go behind those already held, so the current and found indexes keep their
    // meaning. The answer is true even when the document holds no tool.
    m_tools.Load(loader);
    return true;
}
