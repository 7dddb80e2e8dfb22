/*
 * Walks an XML subtree with an explicit stack and reads typed values from the current element.
 * m_level points at the current entry of m_levels and drops to -1 when the walk ends, after which
 * the readers return empty or false. The XML calls return 0 on success.
 */
#include "vekPPXMLCursor.h"

#include "vekCoordinate.h"
#include "vekStringArray.h"
#include "vekVector.h"

vekPPXMLCursor::vekPPXMLCursor(const vekXMLElement& element)
{
    m_levels.push_back(Level{element, 0});
}

bool vekPPXMLCursor::Next()
{
    // Leaving the current level makes the search go on with the parent's next child. At the root
    // this ends the walk.
    if (m_skip)
    {
        m_skip = false;
        --m_level;
    }
    while (m_level >= 0)
    {
        Level& level = m_levels[m_level];
        vekXMLElement child;
        // Child positions count from 1, and childPosition holds the last one visited. A failure
        // means this level is used up, so the search climbs to the parent.
        if (level.element.GetChild(level.childPosition + 1, child) != 0)
        {
            --m_level;
            continue;
        }
        // This must come before push_back, which may move the vector's storage and leave the level
        // reference dangling.
        ++level.childPosition;
        ++m_level;
        // Entries above m_level are left over from earlier branches and are reused.
        if (m_level < static_cast<int>(m_levels.size()))
            m_levels[m_level] = Level{child, 0};
        else
            m_levels.push_back(Level{child, 0});
        return true;
    }
    return false;
}

void vekPPXMLCursor::MakeRoot()
{
    if (m_level < 0)
        return;
    // Copied first because assign replaces the storage it comes from; position 0 restarts the
    // children.
    Level root{m_levels[m_level].element, 0};
    m_levels.assign(1, root);
    m_level = 0;
    m_skip = false;
}

vekString vekPPXMLCursor::GetElementName() const
{
    return IsValid() ? Current().GetName() : vekString();
}

vekString vekPPXMLCursor::GetText() const
{
    return IsValid() ? Current().GetText() : vekString();
}

vekString vekPPXMLCursor::GetNamespaceURI() const
{
    return IsValid() ? Current().GetNamespace() : vekString();
}

bool vekPPXMLCursor::GetAttribute(const char* name, vekString& value) const
{
    value = "";
    return IsValid() && Current().GetAttribute(name, value) == 0;
}

bool vekPPXMLCursor::GetFlag(const char* name) const
{
    vekString value;
    bool flag = false;
    return GetAttribute(name, value) && value.GetAsBool(flag) && flag;
}

bool vekPPXMLCursor::GetAttributeDouble(const char* name, double& out) const
{
    vekString value;
    // A local number keeps out untouched when the text does not parse.
    double number = 0.0;
    if (!GetAttribute(name, value) || !value.GetAsDouble(number))
        return false;
    out = number;
    return true;
}

void vekPPXMLCursor::GetAttributes(vekStringArray& names, vekStringArray& values) const
{
    if (!IsValid())
        return;
    vekStringArray found;
    Current().GetAttributeNames(found);
    for (int i = 0; i < found.GetCount(); ++i)
    {
        vekString value;
        Current().GetAttribute(*found[i], value);
        // Names and values are added in pairs, so they share indexes if both arrays come in with
        // equal counts.
        names.Add(*found[i]);
        values.Add(value);
    }
}

bool vekPPXMLCursor::ReadDouble(const char* name, double& out) const
{
    vekXMLElement child;
    if (!IsValid() || Current().FindChild(name, child) != 0)
        return false;
    double number = 0.0;
    if (!child.GetText().GetAsDouble(number))
        return false;
    out = number;
    return true;
}

bool vekPPXMLCursor::ReadCoordinate(vekCoordinate& out) const
{
    double x = 0.0, y = 0.0, z = 0.0;
    if (!ReadDouble("X", x) || !ReadDouble("Y", y) || !ReadDouble("Z", z))
        return false;
    out.Set(x, y, z);
    return true;
}

bool vekPPXMLCursor::ReadPrefixedVector(const char* prefix, vekVector& out) const
{
    const vekString start(prefix);
    double i = 0.0, j = 0.0, k = 0.0;
    if (!ReadDouble(start + "I", i) || !ReadDouble(start + "J", j) || !ReadDouble(start + "K", k))
        return false;
    out.Set(i, j, k);
    return true;
}

bool vekPPXMLCursor::FindChild(const char* name, vekPPXMLCursor& child) const
{
    vekXMLElement found;
    if (!IsValid() || Current().FindChild(name, found) != 0)
        return false;
    child = vekPPXMLCursor(found);
    return true;
}
