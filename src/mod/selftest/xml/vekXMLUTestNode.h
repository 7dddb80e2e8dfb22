#pragma once
// A persistent tree node for the XML saver and loader tests: a label and a few values,
// its first child and next sibling owned, and an optional shared link to another node.

#include "vekClassBase.h"
#include "vekString.h"

#include <cstdint>

struct vekMemberTableEntry;

class vekXMLUTestNode : public vekClassBase
{
public:
    explicit vekXMLUTestNode(const char* label = "Unknown");
    ~vekXMLUTestNode() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    const vekClassInfo* GetClassInfo() const override;
    static vekClassBase* CreateDefault();

    // Appends a new node labelled so as the last child; answers it.
    vekXMLUTestNode* AddChild(const char* label);
    // Same labels, values and tree shape (links compared by their labels).
    bool IsSameTree(const vekXMLUTestNode& other) const;

    vekString m_label;
    int32_t m_kind = 0;
    double m_weight = 0.0;
    bool m_open = false;
    vekXMLUTestNode* m_child = nullptr;   // owned
    vekXMLUTestNode* m_sibling = nullptr; // owned
    vekXMLUTestNode* m_link = nullptr;    // shared

    static const vekClassInfo s_classInfo;

private:
    static const vekMemberTableEntry s_memberTable[];
};
