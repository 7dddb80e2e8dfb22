#pragma once
// One section of an in-memory saved tree: the stand-in for an XML element in tests of
// savers and loaders. A section has a name, a text, attributes in the order they were set
// and child sections in order.

#include "vekString.h"

#include <memory>
#include <utility>
#include <vector>

class vekUTestDataNode
{
public:
    explicit vekUTestDataNode(const char* name, vekUTestDataNode* parent = nullptr);
    vekUTestDataNode(const vekUTestDataNode&) = delete;
    vekUTestDataNode& operator=(const vekUTestDataNode&) = delete;

    vekUTestDataNode* AddChild(const char* name);
    // Sets or replaces the attribute.
    void SetAttribute(const char* name, const char* value);
    bool GetAttribute(const char* name, vekString& value) const;
    bool HasAttribute(const char* name) const;
    // The occurrence-th child of that name (counted from 1), or null.
    vekUTestDataNode* FindChild(const char* name, int occurrence = 1) const;
    // The child at the position (counted from 1), or null.
    vekUTestDataNode* GetChildAt(int position) const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Sections of that name anywhere below this one.
    int CountSections(const char* name) const;

    vekUTestDataNode* GetParent() const { return m_parent; }
    const vekString& GetName() const { return m_name; }
    const vekString& GetText() const { return m_text; }
    void SetText(const vekString& text) { m_text = text; }
    bool IsNull() const { return m_isNull; }
    void MarkNull() { m_isNull = true; }

    // The section and everything below as indented lines, for test notes.
    vekString Dump() const;

private:
    vekString m_name;
    vekString m_text;
    bool m_isNull = false;
    std::vector<std::pair<vekString, vekString>> m_attributes;
    std::vector<std::unique_ptr<vekUTestDataNode>> m_children;
    vekUTestDataNode* m_parent;

    void DumpInto(vekString& out, int depth) const;
};
