#pragma once
// A named value of one of a few types that converts between the types on request and
// saves itself as three values: "PropertyName", "PropertyType" and "PropertyValue".
// A text or smart pointer is owned by the property; an object pointer is not.

#include "vekClassBase.h"
#include "vekString.h"

#include <cstdint>

class vekSmartPTR;
class vekValueFormat;

class vekProperty : public vekClassBase
{
public:
    // Type codes; a property holds one of them at a time.
    enum Type
    {
        TYPE_EMPTY = 0,
        TYPE_BOOL = 1,
        TYPE_INT = 2,
        TYPE_DOUBLE = 4,
        TYPE_STRING = 8,
        TYPE_OBJECT = 16,       // an untyped pointer, not owned
        TYPE_SMART_POINTER = 32 // a clone of a smart pointer, owned
    };

    vekProperty();
    explicit vekProperty(const vekString& name);
    vekProperty(const vekString& name, const vekString& text);
    vekProperty(const vekString& name, const char* text);
    vekProperty(const vekString& name, int value);
    vekProperty(const vekString& name, double value);
    vekProperty(const vekString& name, bool value);
    vekProperty(const vekString& name, void* object);
    // Holds a clone of the smart pointer.
    vekProperty(const vekString& name, const vekSmartPTR& pointer);
    vekProperty(const vekProperty& other);
    vekProperty& operator=(const vekProperty& other);
    ~vekProperty() override;

    void Save(vekSessionSaver& saver) const override;
    // Fills the property from the current section's first three children, taken by
    // position: name, type code and value. Objects are not saved: types 16 and 32 load a
    // null pointer.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    const vekString& GetName() const { return m_name; }
    int GetType() const { return m_type; }

    // Each setter replaces the value and the type.
    void SetBool(bool value);
    void SetInt(int value);
    void SetDouble(double value);
    // A text property takes the text in place; any other gets a new text.
    void SetString(const vekString& text);
    void SetObject(void* object);
    void SetSmartPointer(const vekSmartPTR& pointer);
    // Deletes an owned text or smart pointer and makes the property empty; the value of
    // other types is left for the next setter to overwrite.
    void ClearValue();

    // Integer: as is; double: truncated towards zero; text: its integer reading; else 0.
    int GetInt() const;
    // Double: as is; otherwise the number reading of GetValueText, 0 when there is none.
    double GetDouble() const;
    // Truth value: as is; otherwise the truth reading of GetValueText.
    bool GetBool() const;
    // The held text; empty when the property is not a text.
    const vekString& GetString() const;
    // The object pointer of type 16; null for every other type.
    void* GetObject() const;
    // The held smart pointer of type 32; null for every other type.
    const vekSmartPTR* GetSmartPointer() const;

    // The value as text: truth values and decimals as the format says, integers in
    // decimal, texts as they are; "#type-error#" for empty, object and smart-pointer
    // properties.
    vekString GetValueText(const vekValueFormat& format) const;
    // Truth values as words, doubles with 16 decimals.
    vekString GetValueText() const;
    // As GetValueText, with the decimal separator of the user's language in doubles.
    vekString GetLocalValueText(const vekValueFormat& format) const;
    vekString GetLocalValueText() const;

    // Names equal ignoring case, same type, and equal values: exact doubles, texts ignoring
    // case, the same object pointer; smart pointers are never equal.
    bool IsEqual(const vekProperty& other) const;
    bool IsNotEqual(const vekProperty& other) const { return !IsEqual(other); }
    // Takes the other's type and value (a copy of an owned one); the name stays.
    void Assign(const vekProperty& other);
    // Takes the other's name, type and value.
    void CopyFrom(const vekProperty& other);
    // Keeps this property's name and type and converts the other's value into it.
    void SetValueFrom(const vekProperty& other);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    union Value
    {
        bool m_bool;
        int32_t m_int;
        double m_double;
        vekString* m_text;
        void* m_object;
        vekSmartPTR* m_pointer;
    };

    vekString m_name;
    int32_t m_type = TYPE_EMPTY;
    Value m_value{};

    // The collection moves properties between its slots without copying them.
    friend class vekPropertyCO;

    // Deletes an owned value; type 0, value 0.
    void Release();
    // Exchanges names, types and values.
    void Swap(vekProperty& other) noexcept;
};
