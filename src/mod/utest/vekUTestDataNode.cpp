/*
 * Builds and searches a tree in which each node owns its children and points back to its parent
 * without owning it. Lookups go through children or attributes in the order they were added, and
 * the first match wins. Counting and dumping recurse, each node handling its own part and passing
 * the rest to its children.
 */
#include "vekUTestDataNode.h"

#include <cstring>

namespace
{
bool SameName(const vekString& name, const char* other)
{
    return name.CompareWithCase(other);
}
}

vekUTestDataNode::vekUTestDataNode(const char* name, vekUTestDataNode* parent)
    : m_name(name)
    , m_parent(parent)
{
}

vekUTestDataNode* vekUTestDataNode::AddChild(const char* name)
{
    // The children are held by pointer, so the address returned here, and the parent pointers of
    // grandchildren, stay valid when the vector grows.
    m_children.push_back(std::make_unique<vekUTestDataNode>(name, this));
    return m_children.back().get();
}

void vekUTestDataNode::SetAttribute(const char* name, const char* value)
{
    for (auto& attribute : m_attributes)
    {
        if (SameName(attribute.first, name))
        {
            // Replacing in place keeps the attribute's position, and with it the order in Dump.
            attribute.second = value;
            return;
        }
    }
    m_attributes.emplace_back(vekString(name), vekString(value));
}

bool vekUTestDataNode::GetAttribute(const char* name, vekString& value) const
{
    for (const auto& attribute : m_attributes)
    {
        if (SameName(attribute.first, name))
        {
            value = attribute.second;
            return true;
        }
    }
    return false;
}

bool vekUTestDataNode::HasAttribute(const char* name) const
{
    vekString value;
    return GetAttribute(name, value);
}

vekUTestDataNode* vekUTestDataNode::FindChild(const char* name, int occurrence) const
{
    for (const auto& child : m_children)
    {
        // Only a matching name lowers the count. With children A, B, A and occurrence 2, the first
        // A leaves 1, B is passed over, and the second A reaches 0 and is returned.
        if (SameName(child->m_name, name) && --occurrence == 0)
            return child.get();
    }
    return nullptr;
}

vekUTestDataNode* vekUTestDataNode::GetChildAt(int position) const
{
    if (position < 1 || position > GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(position - 1)].get();
}

int vekUTestDataNode::CountSections(const char* name) const
{
    int count = 0;
    // The node itself is not counted. For X below a root that holds an X with another X inside,
    // the root answers 2.
    for (const auto& child : m_children)
        count += (SameName(child->m_name, name) ? 1 : 0) + child->CountSections(name);
    return count;
}

vekString vekUTestDataNode::Dump() const
{
    vekString out;
    DumpInto(out, 0);
    return out;
}

// Writes one line for this node, then its children one step deeper. At depth 1, a section A with
// attribute k of value v and text 5 gives two spaces and then A k="v": 5.
void vekUTestDataNode::DumpInto(vekString& out, int depth) const
{
    for (int i = 0; i < depth; ++i)
        out += "  ";
    out += m_name;
    for (const auto& attribute : m_attributes)
    {
        out += " ";
        out += attribute.first;
        out += "=\"";
        out += attribute.second;
        out += "\"";
    }
    if (m_isNull)
        out += " (null)";
    if (!m_text.IsEmpty())
    {
        out += ": ";
        out += m_text;
    }
    out += "\n";
    for (const auto& child : m_children)
        child->DumpInto(out, depth + 1);
}
