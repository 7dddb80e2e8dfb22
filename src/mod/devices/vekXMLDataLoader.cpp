/*
 * Reads named values from an XML document by moving a current element through its tree. Entering a
 * section saves the element being left on m_path, and LeaveSection takes it back from there. The
 * Read methods look only at direct children of the current element and do not move it. Both
 * loading constructors and Open finish in StartAtRoot, so reading begins at the root element.
 */
#include "vekXMLDataLoader.h"

#include "vekProperty.h"
#include "vekSmartPTR.h"
#include "vekString.h"
#include "vekXMLDataSaver.h"

vekXMLDataLoader::vekXMLDataLoader(const char* fileName, bool ignoreBlanks)
{
    // The load result is not kept; without a root element StartAtRoot leaves m_current bound to
    // nothing.
    m_document.Load(fileName, nullptr, ignoreBlanks);
    StartAtRoot();
}

vekXMLDataLoader::vekXMLDataLoader(std::istream& stream)
{
    m_document.LoadFromStream(stream, false);
    StartAtRoot();
}

vekXMLDataLoader::vekXMLDataLoader() = default;

vekXMLDataLoader::~vekXMLDataLoader() = default;

bool vekXMLDataLoader::EnterChild(const char* name, int occurrence)
{
    vekXMLElement child;
    if (m_current.FindChild(name, child, occurrence) != 0)
        return false;
    // The parent must be saved before m_current is replaced. A child that is not found changes
    // neither.
    m_path.push_back(m_current);
    m_current = child;
    return true;
}

bool vekXMLDataLoader::EnterChildAt(int position)
{
    vekXMLElement child;
    if (m_current.GetChild(position, child) != 0)
        return false;
    m_path.push_back(m_current);
    m_current = child;
    return true;
}

bool vekXMLDataLoader::EnterSection(const char* name)
{
    return EnterChild(name, 1);
}

bool vekXMLDataLoader::ReadBool(const char* name, bool& value)
{
    vekString text;
    if (!GetChildText(name, text))
        return false;
    // The conversion result is not passed on: true means only that the child exists, unlike in
    // ReadInt and ReadDouble.
    text.GetAsBool(value);
    return true;
}

bool vekXMLDataLoader::ReadDouble(const char* name, double& value)
{
    vekString text;
    if (!GetChildText(name, text))
        return false;
    return text.GetAsDouble(value);
}

bool vekXMLDataLoader::ReadInt(const char* name, int32_t& value)
{
    vekString text;
    if (!GetChildText(name, text))
        return false;
    // The number goes through a local, so value stays unchanged when the text is not an integer.
    int number = 0;
    if (!text.GetAsInteger(number))
        return false;
    value = number;
    return true;
}

bool vekXMLDataLoader::ReadString(const char* name, vekString& value)
{
    return GetChildText(name, value);
}

bool vekXMLDataLoader::ReadProperty(vekProperty& property)
{
    const vekString name = property.GetName();
    vekXMLElement child;
    if (name.IsBlank() || m_current.FindChild(name, child, 1) != 0)
        return false;
    const vekString text = child.GetText();
    vekString typeText;
    int type = 0;
    // A missing or unreadable type attribute counts as type 0.
    if (child.GetAttribute("type", typeText) != 0 || !typeText.GetAsInteger(type))
        type = 0;
    switch (type)
    {
    case vekProperty::TYPE_EMPTY:
        // The property keeps the value it had, yet the method still answers true because the child
        // was found.
        break;
    case vekProperty::TYPE_BOOL:
    {
        bool flag = true;
        text.GetAsBool(flag);
        property.SetBool(flag);
        break;
    }
    case vekProperty::TYPE_INT:
    {
        int number = 0;
        text.GetAsInteger(number);
        property.SetInt(number);
        break;
    }
    case vekProperty::TYPE_DOUBLE:
    {
        double number = 0.0;
        text.GetAsDouble(number);
        property.SetDouble(number);
        break;
    }
    case vekProperty::TYPE_OBJECT:
        // No object is rebuilt from the text; the property gets a null pointer, and the smart
        // pointer case likewise gets an empty one.
        property.SetObject(nullptr);
        break;
    case vekProperty::TYPE_SMART_POINTER:
        property.SetSmartPointer(vekSmartPTR());
        break;
    default:
        property.SetString(text);
        break;
    }
    return true;
}

bool vekXMLDataLoader::LeaveSection()
{
    if (m_current.GetNode() == nullptr)
        return false;
    vekXMLElement parent;
    if (m_current.GetParent(parent) != 0)
        return false;
    // The saved element is used only if it is the real parent in the tree. Otherwise the saved
    // path no longer fits, so it is dropped and the parent found in the document is used.
    if (!m_path.empty() && m_path.back().GetNode() == parent.GetNode())
    {
        m_current = m_path.back(); // with its child cursor
        m_path.pop_back();
    }
    else
    {
        m_path.clear();
        m_current = parent;
    }
    return true;
}

void vekXMLDataLoader::GetSectionName(vekString& name)
{
    name = m_current.GetName();
}

void vekXMLDataLoader::GetSectionText(vekString& text)
{
    text = m_current.GetText();
}

bool vekXMLDataLoader::GetAttribute(const char* name, vekString& value)
{
    vekString text;
    if (m_current.GetAttribute(name, text) != 0)
        return false;
    // Assigned only after success, so the caller's value survives a missing attribute.
    value = text;
    return true;
}

bool vekXMLDataLoader::GetChildText(const char* name, vekString& text)
{
    vekXMLElement child;
    if (m_current.FindChild(name, child, 1) != 0)
        return false;
    text = child.GetText();
    return true;
}

bool vekXMLDataLoader::GetChildAttribute(const char* childName, const char* attributeName, vekString& value)
{
    vekXMLElement child;
    if (m_current.FindChild(childName, child, 1) != 0)
        return false;
    vekString text;
    if (child.GetAttribute(attributeName, text) != 0)
        return false;
    value = text;
    return true;
}

vekError vekXMLDataLoader::Open(const char* fileName)
{
    m_current.Bind(nullptr); // the document held so far goes with the load
    const bool loaded = m_document.Load(fileName, nullptr, false);
    StartAtRoot();
    return vekError(loaded ? 0 : 1);
}

void vekXMLDataLoader::StartAtRoot()
{
    // Saved elements refer to nodes of the former document and must not outlive the load.
    m_path.clear();
    if (m_document.GetRootElement() != nullptr)
        m_current = *m_document.GetRootElement();
    else
        m_current.Bind(nullptr);
}

vekDataLoader* CreateXMLDataLoader(const char* fileName)
{
    // The caller owns the loader. Only the file name decides between a loader and null, so a
    // loader also comes back when loading the file failed.
    return vekXMLDataSaver::IsXMLFileName(fileName) ? new vekXMLDataLoader(fileName) : nullptr;
}
