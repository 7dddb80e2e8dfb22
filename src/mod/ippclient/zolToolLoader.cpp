/*
 * Fills the found tool of the owner with property values, one tool after another. LoadProperties
 * selects a tool, has its properties enumerated and then reads each value; LoadList has the
 * server's tools listed and runs LoadProperties for the chosen names. All loads share the owner's
 * one found tool, so each selection displaces the one before.
 */
#include "zolToolLoader.h"
#include "zolServerInterface.h"

#include "vekClientTool.h"
#include "vekClientToolMGR.h"
#include "vekParameterList.h"
#include "vekStringArray.h"

zolToolLoader::zolToolLoader(zolServerInterface& owner) : m_owner(owner)
{
}

void zolToolLoader::LoadProperties(const vekString& name)
{
    if (!m_owner.SelectToolEx(true, name))
    {
        m_owner.ClearAllErrors();
        return;
    }
    m_owner.EnumToolPropertiesOf(true);
    vekClientTool* tool = m_owner.GetTool(true);
    if (tool == nullptr)
        return;
    const vekParameterList entries(tool->GetPropertyNames());
    for (int i = 0; i < entries.GetCount(); ++i)
    {
        const vekString entry = entries.GetName(i);
        if (entries.GetValueAt(i) == "Property")
        {
            if (m_owner.GetTool(true) != nullptr)
                m_owner.GetTool(true)->DeclareProperty(entry);
            continue;
        }
        // The text itself is dropped: the read is made for the value it leaves with the tool. A
        // failed read is cleared and the walk goes on.
        vekString value;
        if (!m_owner.GetToolProperty(true, entry, value))
            m_owner.ClearAllErrors();
    }
}

void zolToolLoader::LoadList(const std::vector<int>& positions)
{
    m_owner.EnumTools();
    // Noted before the first load, because LoadProperties replaces the found tool.
    const bool hadFound = m_owner.GetToolManager().HasFoundTool();
    const vekString foundName = hadFound ? m_owner.GetToolNameOf(true) : vekString();
    // A copy: loading a tool may not change the list being walked.
    const vekStringArray toolNames = m_owner.GetToolNames();
    std::vector<vekString> names;
    for (int i = 0; i < toolNames.GetCount(); ++i)
        names.push_back(*toolNames[i]);
    if (positions.empty())
        for (const vekString& name : names)
            LoadProperties(name);
    // Positions count from zero and are taken in the given order, repeats included: with three
    // tools, {2, 0, 5} loads the third, then the first, and skips 5.
    for (int position : positions)
        if (position < static_cast<int>(names.size()))
            LoadProperties(names[static_cast<size_t>(position)]);
    if (hadFound && !m_owner.SelectToolEx(true, foundName))
        m_owner.ClearAllErrors();
}
