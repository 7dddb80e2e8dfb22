#pragma once
// In-memory writer of saved trees for tests: each section becomes a vekUTestDataNode below
// a root section of the given name. Values are kept as the texts a file would hold.

#include "vekDataSaver.h"
#include "vekSessionSaver.h"
#include "vekUTestDataNode.h"

class vekUTestDataSaver : public vekDataSaver
{
public:
    explicit vekUTestDataSaver(const char* rootName);

    void BeginSection(const char* name) override;
    void WriteUnsigned(const char* name, uint32_t value) override;
    // The configuration accessor is not read: an empty section of that name.
    void WriteConfig(const char* name, const vekConfig& config) override;
    void WriteBool(const char* name, bool value) override;
    void WriteDouble(const char* name, double value) override;
    void WriteInt(const char* name, int32_t value) override;
    void WriteString(const char* name, const vekString& text) override;
    void WriteNull(const char* name) override;
    // The property is not read: an empty section "vekProperty".
    void WriteProperty(const vekProperty& property) override;
    void SetAttribute(const char* name, const char* value) override;
    // Nothing at the root.
    void EndSection() override;

    // Saves the object whole into this saver, as a session that saves everything does.
    template <class Saved> void SaveAll(Saved& object)
    {
        vekSessionSaver session(this);
        session.SetSaveAll(true);
        object.Save(session);
    }

    vekUTestDataNode& GetRoot() { return m_root; }
    // Sections begun and not yet ended.
    int GetOpenSectionCount() const { return m_openSections; }

private:
    vekUTestDataNode m_root;
    vekUTestDataNode* m_current;
    int m_openSections = 0;

    void WriteValue(const char* name, const vekString& text);
};
