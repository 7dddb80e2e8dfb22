/*
 * Keeps named values of several types in order and reports additions and changes made through its
 * setters to one callback. A setter first looks the name up: a present parameter goes to the index
 * form, an absent one to Append, and Notify runs once the value is stored. While a delimiter is
 * set, the bool, int and double setters turn their value into text and pass it to SetValue or
 * SetValueAt, where Enclosed wraps it. Reads go straight to the property collection and fall back
 * to a default. Assign and Remove do not call the callback, so notifications alone do not mirror
 * the list.
 */
#include "vekParameterList.h"

#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"
#include "vekParametersCBInfo.h"
#include "vekProperty.h"
#include "vekSmartPTR.h"
#include "vekStringList.h"
#include "vekUtils.h"

#include <cstddef>
#include <vector>

namespace
{
constexpr int TEXT_DECIMALS = 16;
} // namespace

// The member table below covers the name, delimiter and parameters; the callback and its user data
// are not in it.
VEK_IMPLEMENT_CLASS_INFO(vekParameterList)
VEK_IMPLEMENT_MEMBER_TABLE(vekParameterList)

const vekMemberTableEntry vekParameterList::s_memberTable[] = {
    vekMemberString<&vekParameterList::m_name>("Name"),
    vekMemberString<&vekParameterList::m_delimiter>("Delimiter"),
    vekMemberObject<&vekParameterList::m_property>("Property"),
    vekMemberEnd(),
};

vekParameterList::vekParameterList(vekParameterListCallback callback)
    : m_callback(callback)
{
}

vekParameterList::vekParameterList(const vekParameterList& other)
    : vekClassBase(other)
    , m_callback(nullptr)
{
    // Assign also brings over the callback, but without notifying, so copying a list does not
    // report its parameters as added.
    Assign(other);
}

vekParameterList& vekParameterList::operator=(const vekParameterList& other)
{
    Assign(other);
    return *this;
}

vekParameterList::~vekParameterList() = default;

void vekParameterList::Assign(const vekParameterList& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_delimiter = other.m_delimiter;
    m_property.Assign(other.m_property);
    m_callback = other.m_callback;
    m_userData = other.m_userData;
}

// The callback and user data take no part in the comparison, so two lists with different listeners
// can be equal.
bool vekParameterList::IsEqual(const vekParameterList& other) const
{
    return m_name == other.m_name && m_delimiter == other.m_delimiter && GetCount() == other.GetCount() &&
           m_property.IsEqual(other.m_property);
}

void vekParameterList::SetDelimiter(const char* delimiter)
{
    // Must be stored before the loop, because NeedsEnclosing and Enclosed read m_delimiter. An
    // empty delimiter makes the loop change nothing: values enclosed earlier keep their enclosing
    // characters.
    m_delimiter = delimiter;
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekString value = GetValueAt(i);
        // SetValueAt calls Enclosed again, but the text now starts with the delimiter and is not
        // wrapped twice. A number 5 under the delimiter ' becomes the text '5' and is no longer an
        // int.
        if (NeedsEnclosing(value))
            SetValueAt(i, Enclosed(value));
    }
}

// Replaces the user data together with the callback, but returns only the callback: a caller that
// wants to restore both must remember the old user data itself.
vekParameterListCallback vekParameterList::SetCallback(vekParameterListCallback callback, void* userData)
{
    const vekParameterListCallback previous = m_callback;
    m_callback = callback;
    m_userData = userData;
    return previous;
}

vekString vekParameterList::GetName(int index) const
{
    const vekProperty* property = m_property.GetAt(index);
    return property ? property->GetName() : vekString();
}

vekString vekParameterList::GetValueAt(int index) const
{
    const vekProperty* property = m_property.GetAt(index);
    return property ? property->GetValueText() : vekString();
}

int vekParameterList::GetTypeAt(int index) const
{
    const vekProperty* property = m_property.GetAt(index);
    return property ? property->GetType() : vekProperty::TYPE_EMPTY;
}

vekString vekParameterList::GetValue(const char* name) const
{
    // An absent name gives index -1, for which GetValueAt finds no property and returns the empty
    // text.
    return GetValueAt(IndexOf(name));
}

int vekParameterList::GetType(const char* name) const
{
    return GetTypeAt(IndexOf(name));
}

bool vekParameterList::GetBool(const char* name) const
{
    const vekProperty* property = m_property.Find(name);
    return property ? property->GetBool() : false;
}

int vekParameterList::GetInt(const char* name) const
{
    const vekProperty* property = m_property.Find(name);
    return property ? property->GetInt() : 0;
}

double vekParameterList::GetDouble(const char* name) const
{
    const vekProperty* property = m_property.Find(name);
    return property ? property->GetDouble() : 0.0;
}

// The forms with a default do not convert: an int parameter read through GetDouble gives the
// default. The same happens to numbers and bools stored while a delimiter is set, since those are
// held as text.
bool vekParameterList::GetBool(const char* name, bool defaultValue) const
{
    const vekProperty* property = m_property.Find(name);
    return property && property->GetType() == vekProperty::TYPE_BOOL ? property->GetBool() : defaultValue;
}

int vekParameterList::GetInt(const char* name, int defaultValue) const
{
    const vekProperty* property = m_property.Find(name);
    return property && property->GetType() == vekProperty::TYPE_INT ? property->GetInt() : defaultValue;
}

double vekParameterList::GetDouble(const char* name, double defaultValue) const
{
    const vekProperty* property = m_property.Find(name);
    return property && property->GetType() == vekProperty::TYPE_DOUBLE ? property->GetDouble() : defaultValue;
}

vekString vekParameterList::GetString(const char* name, const vekString& defaultValue) const
{
    const vekProperty* property = m_property.Find(name);
    return property && property->GetType() == vekProperty::TYPE_STRING ? property->GetString() : defaultValue;
}

bool vekParameterList::SetValue(const char* name, const vekString& text)
{
    const int index = IndexOf(name);
    if (index != -1)
        return SetValueAt(index, text);
    // Enclosing happens before Append, so the callback for PARAMETER_ADDED already sees the final
    // text.
    Append(vekProperty(vekString(name), Enclosed(text)));
    return true;
}

bool vekParameterList::SetValueAt(int index, const vekString& text)
{
    vekProperty* property = m_property.GetAt(index);
    if (!property)
        return false;
    // Whatever type the parameter had, it is a text afterwards. The change comes before Notify,
    // which reads the value back from the property.
    property->SetString(Enclosed(text));
    Notify(PARAMETER_CHANGED, index);
    return true;
}

bool vekParameterList::SetBool(const char* name, bool value)
{
    const int index = IndexOf(name);
    if (index != -1)
        return SetBoolAt(index, value);
    // Reached only for a new name; SetBoolAt makes the same delimiter check for a present one.
    // With the delimiter ' the value true is added as the text 'true'.
    if (!m_delimiter.IsEmpty())
        return SetValue(name, vekString(value));
    Append(vekProperty(vekString(name), value));
    return true;
}

bool vekParameterList::SetInt(const char* name, int value)
{
    const int index = IndexOf(name);
    if (index != -1)
        return SetIntAt(index, value);
    if (!m_delimiter.IsEmpty())
        return SetValue(name, vekString(value));
    Append(vekProperty(vekString(name), value));
    return true;
}

bool vekParameterList::SetDouble(const char* name, double value)
{
    const int index = IndexOf(name);
    if (index != -1)
        return SetDoubleAt(index, value);
    // The text form fixes the number of decimals, while without a delimiter the double itself is
    // stored and nothing is rounded.
    if (!m_delimiter.IsEmpty())
        return SetValue(name, vekString(value, TEXT_DECIMALS));
    Append(vekProperty(vekString(name), value));
    return true;
}

bool vekParameterList::SetBoolAt(int index, bool value)
{
    vekProperty* property = m_property.GetAt(index);
    if (!property)
        return false;
    // SetValueAt sends the notification itself, so returning here keeps the change from being
    // reported twice.
    if (!m_delimiter.IsEmpty())
        return SetValueAt(index, vekString(value));
    property->SetBool(value);
    Notify(PARAMETER_CHANGED, index);
    return true;
}

bool vekParameterList::SetIntAt(int index, int value)
{
    vekProperty* property = m_property.GetAt(index);
    if (!property)
        return false;
    if (!m_delimiter.IsEmpty())
        return SetValueAt(index, vekString(value));
    property->SetInt(value);
    Notify(PARAMETER_CHANGED, index);
    return true;
}

bool vekParameterList::SetDoubleAt(int index, double value)
{
    vekProperty* property = m_property.GetAt(index);
    if (!property)
        return false;
    // The index was checked above; from here SetValueAt stores the enclosed text and notifies, and
    // the lines below serve only a list without a delimiter.
    if (!m_delimiter.IsEmpty())
        return SetValueAt(index, vekString(value, TEXT_DECIMALS));
    property->SetDouble(value);
    Notify(PARAMETER_CHANGED, index);
    return true;
}

bool vekParameterList::SetObject(const char* name, const vekSmartPTR& object)
{
    const int index = IndexOf(name);
    if (index != -1)
        return SetObjectAt(index, object);
    Append(vekProperty(vekString(name), object));
    return true;
}

bool vekParameterList::SetObjectAt(int index, const vekSmartPTR& object)
{
    vekProperty* property = m_property.GetAt(index);
    if (!property)
        return false;
    // The object is stored as an object even when a delimiter is set, so such a list can still
    // hold a parameter that is not text.
    property->SetSmartPointer(object);
    Notify(PARAMETER_CHANGED, index);
    return true;
}

bool vekParameterList::SetProperty(const vekProperty& property)
{
    const int index = IndexOf(property.GetName());
    if (index == -1)
    {
        Append(property);
        return true;
    }
    // The copy is taken with its own type and text: unlike SetValue, this path and Append do not
    // apply the delimiter. The index was just found, so GetAt is used without a null check.
    m_property.GetAt(index)->CopyFrom(property);
    Notify(PARAMETER_CHANGED, index);
    return true;
}

bool vekParameterList::SetProperties(const vekPropertyCO& properties)
{
    bool stored = true;
    for (int i = 0; i < properties.GetCount(); ++i)
        stored = SetProperty(*properties.GetAt(i));
    return stored;
}

void vekParameterList::AddProperty(const vekProperty& property)
{
    // Since the name is not looked up, this can leave two parameters of the same name in the list.
    Append(property);
}

bool vekParameterList::AddName(const char* name)
{
    return SetValue(name, vekString(" "));
}

void vekParameterList::Remove(const char* name)
{
    m_property.RemoveAt(IndexOf(name));
}

bool vekParameterList::Merge(const vekParameterList& other)
{
    bool stored = true;
    for (int i = 0; i < other.GetCount() && stored; ++i)
    {
        const vekProperty& property = *other.m_property.GetAt(i);
        const vekString& name = property.GetName();
        // Each value goes through this list's own setters, so present names are overwritten, the
        // callback hears of every stored parameter and this list's delimiter applies, not the
        // other's. An int 5 merged into a list with the delimiter ' arrives as the text '5'.
        switch (property.GetType())
        {
        case vekProperty::TYPE_BOOL:
            stored = SetBool(name, property.GetBool());
            break;
        case vekProperty::TYPE_INT:
            stored = SetInt(name, property.GetInt());
            break;
        case vekProperty::TYPE_DOUBLE:
            stored = SetDouble(name, property.GetDouble());
            break;
        case vekProperty::TYPE_STRING:
            stored = SetValue(name, property.GetString());
            break;
        case vekProperty::TYPE_SMART_POINTER:
            stored = SetObject(name, *property.GetSmartPointer());
            break;
        default:
            break; // untyped pointers and empty parameters are not carried
        }
    }
    return stored;
}

void vekParameterList::GetNames(vekStringList& names) const
{
    for (int i = 0; i < GetCount(); ++i)
        names.Add(m_property.GetAt(i)->GetName());
}

void vekParameterList::GetValues(vekStringList& values) const
{
    for (int i = 0; i < GetCount(); ++i)
        values.Add(m_property.GetAt(i)->GetValueText());
}

void vekParameterList::ReplaceInValues(const char* find, const char* replace)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        vekString value = GetValueAt(i);
        value.Replace(find, replace);
        // Each parameter is stored again, even where nothing was replaced, so all of them become
        // texts and each one notifies. Replacing 1 by 2 turns the int 10 into the text 20. If the
        // replacement removes the leading delimiter, SetValueAt encloses the value again.
        SetValueAt(i, value);
    }
}

bool vekParameterList::NeedsEnclosing(const vekString& text) const
{
    // Only the first character decides, so 'a counts as enclosed under the delimiter '. The empty
    // checks come first so that GetAt(0) is asked only of texts that have a character.
    return !m_delimiter.IsEmpty() && (text.IsEmpty() || text.GetAt(0) != m_delimiter.GetAt(0));
}

vekString vekParameterList::Enclosed(const vekString& text) const
{
    if (!NeedsEnclosing(text))
        return text;
    // The whole delimiter goes on both sides, even if it is longer than the one character tested.
    // An empty text becomes two delimiters in a row.
    vekString enclosed(m_delimiter);
    enclosed += text;
    enclosed += m_delimiter;
    return enclosed;
}

void vekParameterList::Notify(int code, int index)
{
    if (!m_callback)
        return;
    const vekProperty* property = m_property.GetAt(index);
    if (!property)
        return;
    // The record lives only for the duration of the call, so a callback must copy what it wants to
    // keep. The callback runs synchronously, inside the setter that made the change.
    vekParametersCBInfo info(code, m_userData, this, property->GetValueText());
    info.SetText(property->GetName());
    m_callback(info);
}

void vekParameterList::Append(const vekProperty& property)
{
    // The index returned by Add is what lets Notify find the stored copy.
    const int index = m_property.Add(property);
    Notify(PARAMETER_ADDED, index);
}

void ConvertParametersToUTF8(vekParameterList& list)
{
    std::vector<char> buffer;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        vekProperty* property = list.GetProperty(i);
        if (property->GetType() != vekProperty::TYPE_STRING)
            continue; // the other value texts are plain ASCII
        const vekString& text = property->GetString();
        // Leaves room for two bytes per character and the closing zero: a text of 10 characters
        // gets 21 bytes. The buffer is shared by all rounds to save allocations.
        buffer.resize(static_cast<std::size_t>(text.Length()) * 2 + 1);
        ConvertToUTF8(text, buffer.data(), static_cast<int>(buffer.size()));
        // Writes to the property directly, so there is no notification and no new enclosing. The
        // text above refers into this property, which is why the result is built in the buffer
        // first.
        property->SetString(vekString(buffer.data()));
    }
}
