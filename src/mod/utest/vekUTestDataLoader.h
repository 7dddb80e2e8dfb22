#pragma once
// In-memory reader of saved trees for tests: a cursor over vekUTestDataNode sections,
// starting on the root section. The tree is not owned and must outlive the loader.

#include "vekDataLoader.h"

class vekUTestDataNode;

class vekUTestDataLoader : public vekDataLoader
{
public:
    explicit vekUTestDataLoader(const vekUTestDataNode& root);

    bool EnterChild(const char* name, int occurrence) override;
    bool EnterChildAt(int position) override;
    bool EnterSection(const char* name) override;
    bool ReadBool(const char* name, bool& value) override;
    bool ReadDouble(const char* name, double& value) override;
    bool ReadInt(const char* name, int32_t& value) override;
    bool ReadString(const char* name, vekString& value) override;
    // Properties are not kept in the tree: always false.
    bool ReadProperty(vekProperty& property) override;
    bool LeaveSection() override;
    void GetSectionName(vekString& name) override;
    void GetSectionText(vekString& text) override;
    bool GetAttribute(const char* name, vekString& value) override;

    const vekUTestDataNode* GetCurrent() const { return m_current; }

private:
    const vekUTestDataNode* m_root;
    const vekUTestDataNode* m_current;

    // The text of the named child, or null when there is none or it marks a missing value.
    const vekString* ChildText(const char* name) const;
};
