/*
 * Turns typed write calls into XML elements by keeping one writer per nesting depth, with
 * m_current marking the innermost open one. The single-value methods format their argument and
 * hand it to WriteValue, which begins a section, sets its text and ends it. Beginning a section
 * forces out the parent's start tag; ending one writes its end and steps back up. When the sink is
 * not ready no writer is created, so IsOpen stays false and later calls write nothing.
 */
#include "vekXMLDataSaver.h"

#include "vekConfig.h"
#include "vekDoubleText.h"
#include "vekDataSinkFile.h"
#include "vekDataSinkOstream.h"
#include "vekProperty.h"
#include "vekString.h"
#include "vekXMLElementWriter.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace
{
// The text with the registered sign and the cedilla written out as "(R)" and "(C)": the
// single bytes 0xAE and 0xB8 and the same characters in UTF-8 (0xC2 0xAE, 0xC2 0xB8).
// Bytes inside other UTF-8 characters are left alone.
vekString ReplaceSigns(const vekString& text)
{
    const char* bytes = text.GetString();
    const int length = text.Length();
    int i = 0;
    // Plain ASCII holds neither sign and is returned as it is; otherwise the main loop starts at
    // the first byte from 0x80 up.
    while (i < length && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    if (i == length)
        return text;
    vekString result = vekString::WithRoom(length + 8);
    // Bytes from start up to i are not copied yet; they go over in one piece when a sign is
    // replaced or the text ends.
    int start = 0;
    while (i < length)
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int size = 1; // bytes of this character
        const char* replacement = nullptr;
        if (c == 0xC2 && i + 1 < length && (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80)
        {
            size = 2;
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            replacement = next == 0xAE ? "(R)" : next == 0xB8 ? "(C)" : nullptr;
        }
        else if (c >= 0xC3 && c <= 0xF4)
        {
            int extra = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            int k = 1;
            // Counts the continuation bytes really present, so 0xC3 0xAE is passed over whole and
            // its 0xAE is not taken for a sign. A broken sequence counts as one byte, and the next
            // byte is then looked at by itself.
            while (k <= extra && i + k < length && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80)
                ++k;
            size = k == extra + 1 ? k : 1;
        }
        else if (c == 0xAE || c == 0xB8)
            replacement = c == 0xAE ? "(R)" : "(C)";
        if (replacement != nullptr)
        {
            result.Append(bytes + start, i - start);
            result += replacement;
            start = i + size;
        }
        i += size;
    }
    result.Append(bytes + start, length - start);
    return result;
}
} // namespace

vekXMLDataSaver::vekXMLDataSaver(const char* fileName, const char* rootName)
    : m_sink(new vekDataSinkFile(fileName)), m_ownsSink(true)
{
    Start(rootName);
}

vekXMLDataSaver::vekXMLDataSaver(std::ostream& stream, const char* rootName)
    : m_sink(new vekDataSinkOstream(stream)), m_ownsSink(true)
{
    Start(rootName);
}

vekXMLDataSaver::vekXMLDataSaver(vekDataSink& sink, const char* rootName)
    : m_sink(&sink), m_ownsSink(false)
{
    Start(rootName);
}

vekXMLDataSaver::~vekXMLDataSaver()
{
    if (IsOpen())
    {
        // EndSection stops at depth 0, so the root needs its own end tag afterwards. The sink is
        // deleted last because these writes go through it.
        while (m_current > 0)
            EndSection();
        m_elementStack[0]->WriteEndTag();
        m_elementStack.clear();
    }
    if (m_ownsSink)
        delete m_sink;
}

void vekXMLDataSaver::BeginSection(const char* name)
{
    if (!IsOpen())
        return;
    // Only the first child makes the parent's start tag appear; for later children this call does
    // nothing.
    m_elementStack[static_cast<size_t>(m_current)]->WriteStartTag();
    const int depth = m_current + 1;
    // Writers stay when a section ends and are reused by the next one at that depth, so the stack
    // grows only when a depth is reached for the first time.
    if (static_cast<int>(m_elementStack.size()) == depth)
        m_elementStack.push_back(std::make_unique<vekXMLElementWriter>(depth, m_sink));
    m_current = depth;
    m_elementStack[static_cast<size_t>(depth)]->SetName(name);
}

void vekXMLDataSaver::WriteUnsigned(const char* name, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    WriteValue(name, vekString(text));
}

void vekXMLDataSaver::WriteConfig(const char* name, const vekConfig& config)
{
    BeginSection(name);
    WriteString("Filename", config.GetFileName());
    WriteString("Section", vekString(config.GetSectionName()));
    WriteBool("Valid", config.IsValid());
    EndSection();
}

void vekXMLDataSaver::WriteBool(const char* name, bool value)
{
    WriteValue(name, vekString::Literal(value ? "true" : "false"));
}

void vekXMLDataSaver::WriteDouble(const char* name, double value)
{
    WriteValue(name, vekDoubleText::Shortest(value));
}

void vekXMLDataSaver::WriteInt(const char* name, int32_t value)
{
    // The longest value, -2147483648, takes 11 characters and the terminating null.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteValue(name, vekString(text));
}

void vekXMLDataSaver::WriteString(const char* name, const vekString& text)
{
    WriteValue(name, ReplaceSigns(text));
}

void vekXMLDataSaver::WriteNull(const char* name)
{
    BeginSection(name);
    SetAttribute("ptr", "NULL");
    EndSection();
}

void vekXMLDataSaver::WriteProperty(const vekProperty& property)
{
    if (property.GetName().IsBlank())
        return;
    BeginSection(property.GetName());
    char code[16];
    std::snprintf(code, sizeof code, "%d", property.GetType());
    // vekXMLDataLoader::ReadProperty chooses the value's type by this code, so it is written even
    // for the types without text.
    SetAttribute("type", code);
    switch (property.GetType())
    {
    case vekProperty::TYPE_DOUBLE:
        SetText(vekDoubleText::Shortest(property.GetDouble()));
        break;
    case vekProperty::TYPE_EMPTY:
    case vekProperty::TYPE_OBJECT:
    case vekProperty::TYPE_SMART_POINTER:
        break;
    default:
        // Goes to SetText directly, so the sign replacement of WriteString does not apply here.
        SetText(property.GetValueText());
        break;
    }
    EndSection();
}

void vekXMLDataSaver::SetAttribute(const char* name, const char* value)
{
    if (IsOpen())
        m_elementStack[static_cast<size_t>(m_current)]->AddAttribute(name, value);
}

void vekXMLDataSaver::EndSection()
{
    // A surplus call at depth 0 is ignored, which keeps the root open for the destructor to close.
    if (!IsOpen() || m_current == 0)
        return;
    m_elementStack[static_cast<size_t>(m_current)]->WriteEndTag();
    --m_current;
}

void vekXMLDataSaver::SetText(const vekString& text)
{
    if (IsOpen())
        m_elementStack[static_cast<size_t>(m_current)]->SetText(text);
}

void vekXMLDataSaver::Start(const char* rootName)
{
    if (m_sink == nullptr || !m_sink->IsReady())
    {
        m_error.SetCode(1);
        return;
    }
    m_sink->Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    m_elementStack.push_back(std::make_unique<vekXMLElementWriter>(0, m_sink));
    m_current = 0;
    m_elementStack[0]->SetName(rootName);
}

void vekXMLDataSaver::WriteValue(const char* name, const vekString& text)
{
    BeginSection(name);
    SetText(text);
    EndSection();
}

bool vekXMLDataSaver::IsXMLFileName(const char* fileName)
{
    if (fileName == nullptr)
        return false;
    const char* dot = std::strrchr(fileName, '.');
    // A separator after the last dot means that the dot belongs to a directory: "run.xml/data" is
    // refused, while "a.b.XML" passes.
    if (dot == nullptr || std::strchr(dot, '/') != nullptr || std::strchr(dot, '\\') != nullptr)
        return false;
    return strcasecmp(dot + 1, "xml") == 0;
}

vekDataSaver* CreateXMLDataSaver(const char* fileName, const char* rootName)
{
    // A saver comes back even when its file could not be opened, so the caller has to look at
    // HasError.
    return vekXMLDataSaver::IsXMLFileName(fileName) ? new vekXMLDataSaver(fileName, rootName) : nullptr;
}
