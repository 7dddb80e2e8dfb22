/*
 * Implements a named value stored as a type code plus a union, where the code decides which union
 * member may be read and whether it must be deleted. Setters free the old value through Release
 * before they store the new one, and copying, converting and loading all go through those setters,
 * so ownership is handled in one place. Reads that cross types mostly pass through GetValueText
 * and parse its result. Save and Load agree on three values in a fixed order: name, type code,
 * value.
 */
#include "vekProperty.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekNLSNeutralNumbers.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSmartPTR.h"
#include "vekValueFormat.h"

#include <utility>

namespace
{
constexpr const char* NAME_SECTION = "PropertyName";
constexpr const char* TYPE_SECTION = "PropertyType";
constexpr const char* VALUE_SECTION = "PropertyValue";
constexpr const char* TYPE_ERROR = "#type-error#";
constexpr int DEFAULT_PRECISION = 16;

// Built once, on first use, and shared by the overloads that take no format.
const vekValueFormat& DefaultFormat()
{
    static const vekValueFormat format = [] {
        vekValueFormat f;
        f.SetPrecision(DEFAULT_PRECISION);
        return f;
    }();
    return format;
}
} // namespace

VEK_IMPLEMENT_CLASS_INFO(vekProperty)

vekProperty::vekProperty() = default;

vekProperty::vekProperty(const vekString& name)
    : m_name(name)
{
}

vekProperty::vekProperty(const vekString& name, const vekString& text)
    : m_name(name)
{
    // The setter looks at the current type first; the member initialisers have already made it
    // empty, so there is nothing to delete.
    SetString(text);
}

vekProperty::vekProperty(const vekString& name, const char* text)
    : m_name(name)
{
    SetString(vekString(text));
}

vekProperty::vekProperty(const vekString& name, int value)
    : m_name(name)
{
    SetInt(value);
}

vekProperty::vekProperty(const vekString& name, double value)
    : m_name(name)
{
    SetDouble(value);
}

vekProperty::vekProperty(const vekString& name, bool value)
    : m_name(name)
{
    SetBool(value);
}

vekProperty::vekProperty(const vekString& name, void* object)
    : m_name(name)
{
    SetObject(object);
}

vekProperty::vekProperty(const vekString& name, const vekSmartPTR& pointer)
    : m_name(name)
{
    SetSmartPointer(pointer);
}

vekProperty::vekProperty(const vekProperty& other)
    : vekClassBase(other)
{
    // Members start out empty here, so this builds a separate copy of an owned text or smart
    // pointer instead of sharing it.
    CopyFrom(other);
}

vekProperty& vekProperty::operator=(const vekProperty& other)
{
    CopyFrom(other);
    return *this;
}

vekProperty::~vekProperty()
{
    Release();
}

// The type must still describe the value on entry, because it selects what to delete. Resetting it
// to empty afterwards makes a second call harmless, for instance a setter's call after ClearValue.
void vekProperty::Release()
{
    if (m_type == TYPE_STRING)
        delete m_value.m_text;
    else if (m_type == TYPE_SMART_POINTER)
        delete m_value.m_pointer;
    m_type = TYPE_EMPTY;
    m_value.m_double = 0.0;
}

void vekProperty::ClearValue()
{
    // An integer property holding 5 passes through untouched and still reads 5 with its type kept.
    if (m_type == TYPE_STRING || m_type == TYPE_SMART_POINTER)
        Release();
}

void vekProperty::SetBool(bool value)
{
    Release();
    m_type = TYPE_BOOL;
    m_value.m_bool = value;
}

void vekProperty::SetInt(int value)
{
    Release();
    m_type = TYPE_INT;
    m_value.m_int = value;
}

void vekProperty::SetDouble(double value)
{
    Release();
    m_type = TYPE_DOUBLE;
    m_value.m_double = value;
}

void vekProperty::SetString(const vekString& text)
{
    // Reusing the held string keeps references handed out by GetString pointing at a live object.
    if (m_type == TYPE_STRING)
    {
        *m_value.m_text = text;
        return;
    }
    auto* copy = new vekString(text); // before Release: the text may be our own
    Release();
    m_type = TYPE_STRING;
    m_value.m_text = copy;
}

void vekProperty::SetObject(void* object)
{
    Release();
    m_type = TYPE_OBJECT;
    m_value.m_object = object;
}

void vekProperty::SetSmartPointer(const vekSmartPTR& pointer)
{
    vekSmartPTR* clone = pointer.Clone(); // before Release: the pointer may be our own
    Release();
    m_type = TYPE_SMART_POINTER;
    m_value.m_pointer = clone;
}

// A double of -2.9 gives -2. Unlike GetDouble and GetBool, this does not go through the value's
// text.
int vekProperty::GetInt() const
{
    switch (m_type)
    {
    case TYPE_INT:
        return m_value.m_int;
    case TYPE_DOUBLE:
        return static_cast<int>(m_value.m_double);
    case TYPE_STRING:
    {
        int value = 0;
        if (!m_value.m_text->IsEmpty())
            m_value.m_text->GetAsInteger(value);
        return value;
    }
    // Truth values end up here as well, so a true property reads as 0.
    default:
        return 0;
    }
}

double vekProperty::GetDouble() const
{
    if (m_type == TYPE_DOUBLE)
        return m_value.m_double;
    double value = 0.0;
    // An integer 7 becomes "7" and is parsed back as 7.0; the value preset to 0 stands when the
    // text is empty.
    const vekString text = GetValueText();
    if (!text.IsEmpty())
        text.GetAsDouble(value);
    return value;
}

bool vekProperty::GetBool() const
{
    if (m_type == TYPE_BOOL)
        return m_value.m_bool;
    bool value = false;
    GetValueText().GetAsBool(value);
    return value;
}

const vekString& vekProperty::GetString() const
{
    static const vekString empty;
    // The shared empty string lets the function return a reference for every type. A reference to
    // the held text ends when Release deletes that text.
    return m_type == TYPE_STRING ? *m_value.m_text : empty;
}

void* vekProperty::GetObject() const
{
    return m_type == TYPE_OBJECT ? m_value.m_object : nullptr;
}

const vekSmartPTR* vekProperty::GetSmartPointer() const
{
    return m_type == TYPE_SMART_POINTER ? m_value.m_pointer : nullptr;
}

vekString vekProperty::GetValueText(const vekValueFormat& format) const
{
    switch (m_type)
    {
    case TYPE_BOOL:
        if (format.GetBoolsAsNumbers())
            return vekString(m_value.m_bool ? "1" : "0");
        return vekString(m_value.m_bool);
    case TYPE_INT:
        return vekString(static_cast<int>(m_value.m_int));
    case TYPE_DOUBLE:
        return vekString(m_value.m_double, format.GetPrecision());
    case TYPE_STRING:
        return *m_value.m_text;
    default:
        return vekString(TYPE_ERROR);
    }
}

vekString vekProperty::GetValueText() const
{
    return GetValueText(DefaultFormat());
}

vekString vekProperty::GetLocalValueText(const vekValueFormat& format) const
{
    const vekString text = GetValueText(format);
    // A text property that happens to contain a number is returned as it is; only a real double
    // gets the local separator.
    return m_type == TYPE_DOUBLE ? vekString::ToLocalNumber(text) : text;
}

vekString vekProperty::GetLocalValueText() const
{
    return GetLocalValueText(DefaultFormat());
}

bool vekProperty::IsEqual(const vekProperty& other) const
{
    // Types are compared before values, so an integer 5 and a double 5.0 are unequal, and the
    // switch can read the same union member on both sides.
    if (m_name != other.m_name || m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case TYPE_EMPTY:
        return true;
    case TYPE_BOOL:
        return m_value.m_bool == other.m_value.m_bool;
    case TYPE_INT:
        return m_value.m_int == other.m_value.m_int;
    case TYPE_DOUBLE:
        return m_value.m_double == other.m_value.m_double;
    case TYPE_STRING:
        return *m_value.m_text == *other.m_value.m_text;
    case TYPE_OBJECT:
        return m_value.m_object == other.m_value.m_object;
    // Smart pointers arrive here, so such a property does not even equal itself.
    default:
        return false;
    }
}

void vekProperty::Assign(const vekProperty& other)
{
    // Without this check, assigning an object or number to itself would release the value before
    // storing it again.
    if (&other == this)
        return;
    switch (other.m_type)
    {
    case TYPE_BOOL:
        SetBool(other.m_value.m_bool);
        break;
    case TYPE_INT:
        SetInt(other.m_value.m_int);
        break;
    case TYPE_DOUBLE:
        SetDouble(other.m_value.m_double);
        break;
    case TYPE_STRING:
        SetString(*other.m_value.m_text);
        break;
    case TYPE_OBJECT:
        SetObject(other.m_value.m_object);
        break;
    case TYPE_SMART_POINTER:
        SetSmartPointer(*other.m_value.m_pointer);
        break;
    default:
        // An empty source empties this property too, deleting what it owned.
        Release();
        break;
    }
}

void vekProperty::CopyFrom(const vekProperty& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    Assign(other);
}

// The switch runs on this property's own type, not the other's: an integer property given a double
// 3.7 becomes 3, and a text property given an integer 12 becomes "12". An empty property has no
// type to convert to and stays empty.
void vekProperty::SetValueFrom(const vekProperty& other)
{
    if (&other == this)
        return;
    switch (m_type)
    {
    case TYPE_BOOL:
        SetBool(other.GetBool());
        break;
    case TYPE_INT:
        SetInt(other.GetInt());
        break;
    case TYPE_DOUBLE:
        SetDouble(other.GetDouble());
        break;
    case TYPE_STRING:
        SetString(other.GetValueText());
        break;
    case TYPE_OBJECT:
        // Becomes null when the other property does not hold an object pointer.
        SetObject(other.GetObject());
        break;
    case TYPE_SMART_POINTER:
        // When the other holds no smart pointer, the present clone is kept.
        if (const vekSmartPTR* pointer = other.GetSmartPointer())
            SetSmartPointer(*pointer);
        break;
    default:
        break;
    }
}

// Type and value have to move together, since the type tells which side must delete the pointer.
// Ownership changes hands without cloning anything.
void vekProperty::Swap(vekProperty& other) noexcept
{
    std::swap(m_name, other.m_name);
    std::swap(m_type, other.m_type);
    std::swap(m_value, other.m_value);
}

void vekProperty::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (!writer)
        return;
    writer->WriteString(NAME_SECTION, m_name);
    writer->WriteInt(TYPE_SECTION, m_type);
    switch (m_type)
    {
    case TYPE_BOOL:
        writer->WriteBool(VALUE_SECTION, m_value.m_bool);
        break;
    case TYPE_INT:
        writer->WriteInt(VALUE_SECTION, m_value.m_int);
        break;
    case TYPE_DOUBLE:
        writer->WriteDouble(VALUE_SECTION, m_value.m_double);
        break;
    case TYPE_STRING:
        writer->WriteString(VALUE_SECTION, *m_value.m_text);
        break;
    default:
        // Empty, object and smart-pointer properties write a placeholder 0, so the value section
        // is present for every type.
        writer->WriteInt(VALUE_SECTION, 0);
        break;
    }
}

// Children are found by position, so the order must match the one Save writes. Each section that
// was entered is left again before the next is opened. Without a reader or a first child the
// property stays as it was.
void vekProperty::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (!reader || !reader->EnterChildAt(1))
        return;
    vekString text;
    reader->GetSectionText(m_name);
    reader->LeaveSection();
    if (!reader->EnterChildAt(2))
        return;
    reader->GetSectionText(text);
    reader->LeaveSection();
    int type = TYPE_EMPTY;
    text.GetAsInteger(type);
    // Done before looking for the value, so a missing third child leaves the property empty rather
    // than holding its old value.
    Release();
    if (type == TYPE_EMPTY || !reader->EnterChildAt(3))
        return;
    reader->GetSectionText(text);
    reader->LeaveSection();
    // Stays alive until the function returns and so covers the number parsing in the cases below;
    // the type code was read before it.
    vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
    switch (type)
    {
    case TYPE_BOOL:
    {
        bool value = false;
        text.GetAsBool(value);
        SetBool(value);
        break;
    }
    case TYPE_INT:
    {
        int value = 0;
        text.GetAsInteger(value);
        SetInt(value);
        break;
    }
    case TYPE_DOUBLE:
    {
        double value = 0.0;
        text.GetAsDouble(value);
        SetDouble(value);
        break;
    }
    case TYPE_STRING:
        SetString(text);
        break;
    case TYPE_OBJECT:
        // The saved 0 carries no address, so the type comes back but the pointer is null.
        SetObject(nullptr);
        break;
    case TYPE_SMART_POINTER:
        // The setter stores its own clone, so the temporary may die at the end of this statement.
        SetSmartPointer(vekSmartPTR());
        break;
    default:
        break; // an unknown type code leaves the property empty
    }
}
