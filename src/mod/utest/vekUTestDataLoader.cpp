/*
 * Moves a cursor through a tree of vekUTestDataNode sections: entering goes one level down,
 * leaving goes one level up. Reads look for a child of the cursor's section by name without moving
 * the cursor, then convert its text to the wanted type. A failed enter leaves the cursor where it
 * was, so LeaveSection belongs only after an enter that answered true.
 */
#include "vekUTestDataLoader.h"

#include "vekUTestDataNode.h"

vekUTestDataLoader::vekUTestDataLoader(const vekUTestDataNode& root)
    : m_root(&root)
    , m_current(&root)
{
}

bool vekUTestDataLoader::EnterChild(const char* name, int occurrence)
{
    // FindChild counts the occurrence down to 0, so a number that already starts at 0 or below is
    // turned away first.
    const vekUTestDataNode* child = occurrence >= 1 ? m_current->FindChild(name, occurrence) : nullptr;
    if (!child)
        return false;
    m_current = child;
    return true;
}

bool vekUTestDataLoader::EnterChildAt(int position)
{
    const vekUTestDataNode* child = m_current->GetChildAt(position);
    if (!child)
        return false;
    m_current = child;
    return true;
}

bool vekUTestDataLoader::EnterSection(const char* name)
{
    return EnterChild(name, 1);
}

bool vekUTestDataLoader::ReadBool(const char* name, bool& value)
{
    const vekString* text = ChildText(name);
    return text && text->GetAsBool(value);
}

bool vekUTestDataLoader::ReadDouble(const char* name, double& value)
{
    const vekString* text = ChildText(name);
    return text && text->GetAsDouble(value);
}

bool vekUTestDataLoader::ReadInt(const char* name, int32_t& value)
{
    const vekString* text = ChildText(name);
    // GetAsInteger fills this local, so value keeps what it held when the child is absent or its
    // text does not convert.
    int number = 0;
    if (!text || !text->GetAsInteger(number))
        return false;
    value = number;
    return true;
}

bool vekUTestDataLoader::ReadString(const char* name, vekString& value)
{
    const vekString* text = ChildText(name);
    if (!text)
        return false;
    value = *text;
    return true;
}

bool vekUTestDataLoader::ReadProperty(vekProperty&)
{
    return false;
}

bool vekUTestDataLoader::LeaveSection()
{
    // The root given to the constructor may be a section inside a larger tree; comparing with it,
    // not with a null parent, keeps the cursor from climbing above it.
    if (m_current == m_root)
        return false;
    m_current = m_current->GetParent();
    return true;
}

void vekUTestDataLoader::GetSectionName(vekString& name)
{
    name = m_current->GetName();
}

void vekUTestDataLoader::GetSectionText(vekString& text)
{
    text = m_current->GetText();
}

bool vekUTestDataLoader::GetAttribute(const char* name, vekString& value)
{
    return m_current->GetAttribute(name, value);
}

const vekString* vekUTestDataLoader::ChildText(const char* name) const
{
    const vekUTestDataNode* child = m_current->FindChild(name);
    // A child marked null reads as absent, yet EnterChild still enters it. An empty text is
    // different: ReadString answers true for it. The pointer leads into the node itself.
    return child && !child->IsNull() ? &child->GetText() : nullptr;
}
