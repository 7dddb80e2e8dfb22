/*
 * Builds a tree below m_root while a cursor marks the section being written. BeginSection adds a
 * child and moves into it, EndSection moves back to the parent, and the Write methods add a child
 * without moving. Repeated names are not merged: each write adds another child.
 */
#include "vekUTestDataSaver.h"

vekUTestDataSaver::vekUTestDataSaver(const char* rootName)
    : m_root(rootName)
    , m_current(&m_root)
{
}

void vekUTestDataSaver::BeginSection(const char* name)
{
    m_current = m_current->AddChild(name);
    ++m_openSections;
}

void vekUTestDataSaver::WriteUnsigned(const char* name, uint32_t value)
{
    vekString text;
    text.Format("%u", value);
    WriteValue(name, text);
}

void vekUTestDataSaver::WriteConfig(const char* name, const vekConfig&)
{
    m_current->AddChild(name);
}

void vekUTestDataSaver::WriteBool(const char* name, bool value)
{
    WriteValue(name, vekString(value));
}

void vekUTestDataSaver::WriteDouble(const char* name, double value)
{
    vekString text;
    // Seventeen significant digits are enough to get the same double back when the text is read;
    // 0.1 becomes 0.10000000000000001.
    text.Format("%.17g", value);
    WriteValue(name, text);
}

void vekUTestDataSaver::WriteInt(const char* name, int32_t value)
{
    WriteValue(name, vekString(static_cast<int>(value)));
}

void vekUTestDataSaver::WriteString(const char* name, const vekString& text)
{
    WriteValue(name, text);
}

void vekUTestDataSaver::WriteNull(const char* name)
{
    // The mark tells a missing value from an empty string, which is a child with empty text and no
    // mark.
    m_current->AddChild(name)->MarkNull();
}

void vekUTestDataSaver::WriteProperty(const vekProperty&)
{
    m_current->AddChild("vekProperty");
}

void vekUTestDataSaver::SetAttribute(const char* name, const char* value)
{
    m_current->SetAttribute(name, value);
}

void vekUTestDataSaver::EndSection()
{
    // This also keeps m_openSections from falling below zero after a surplus call.
    if (m_current == &m_root)
        return;
    m_current = m_current->GetParent();
    --m_openSections;
}

void vekUTestDataSaver::WriteValue(const char* name, const vekString& text)
{
    m_current->AddChild(name)->SetText(text);
}
