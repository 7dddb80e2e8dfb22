#pragma once
// Ordered list of named, typed parameters: the arguments and answers objects pass to each
// other, the parameters of XSL transforms and the inputs and outputs of dialogs. Names
// compare ignoring case. A change callback, when installed, hears of every parameter added
// (PARAMETER_ADDED) or changed (PARAMETER_CHANGED) through a vekParametersCBInfo. With a
// delimiter set, every value is kept as text enclosed in it (as string parameters must reach an
// XSL processor).

#include "vekClassBase.h"
#include "vekPropertyCO.h"
#include "vekString.h"

#include <cstdint>

class vekCallbackInfo;
class vekProperty;
class vekSmartPTR;
class vekStringList;

// Receives a vekParametersCBInfo; the result is not used.
using vekParameterListCallback = int32_t (*)(vekCallbackInfo& info);

class vekParameterList : public vekClassBase
{
public:
    // Notification codes.
    static constexpr int PARAMETER_CHANGED = 10;
    static constexpr int PARAMETER_ADDED = 12;

    explicit vekParameterList(vekParameterListCallback callback = nullptr);
    // An empty list, then Assign: the copy takes the callback and user data too.
    vekParameterList(const vekParameterList& other);
    vekParameterList& operator=(const vekParameterList& other);
    ~vekParameterList() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    const vekClassInfo* GetClassInfo() const override;

    // Takes name, delimiter, copies of the parameters, callback and user data.
    void Assign(const vekParameterList& other);
    // Same name and delimiter, same count and the parameters equal one by one in order.
    bool IsEqual(const vekParameterList& other) const;

    void SetName(const char* name) { m_name = name; }
    const vekString& GetName() const { return m_name; }
    const vekString& GetDelimiter() const { return m_delimiter; }
    // Keeps the delimiter and encloses every value that does not start with its first
    // character yet (each such change notifies).
    void SetDelimiter(const char* delimiter);
    // Answers the previous callback.
    vekParameterListCallback SetCallback(vekParameterListCallback callback, void* userData);

    int GetCount() const { return m_property.GetCount(); }
    // Index of the parameter of that name; -1 when absent.
    int IndexOf(const char* name) const { return m_property.IndexOf(name); }
    bool HasParameter(const char* name) const { return IndexOf(name) != -1; }

    // Name, value text and type code of the parameter at the index; empty texts and type 0
    // outside the list.
    vekString GetName(int index) const;
    vekString GetValueAt(int index) const;
    int GetTypeAt(int index) const;

    // Value text of the named parameter; empty when absent.
    vekString GetValue(const char* name) const;
    // Type code of the named parameter; 0 when absent.
    int GetType(const char* name) const;
    // The named parameter's value converted as vekProperty converts; false, 0 and 0.0
    // when absent.
    bool GetBool(const char* name) const;
    int GetInt(const char* name) const;
    double GetDouble(const char* name) const;
    // The value when the parameter is present and of exactly that type; else the default.
    bool GetBool(const char* name, bool defaultValue) const;
    int GetInt(const char* name, int defaultValue) const;
    double GetDouble(const char* name, double defaultValue) const;
    vekString GetString(const char* name, const vekString& defaultValue) const;

    // The parameter at the index; null outside the list.
    vekProperty* GetProperty(int index) { return m_property.GetAt(index); }
    // The named parameter; null when absent.
    vekProperty* FindProperty(const char* name) { return m_property.GetByName(name); }
    vekPropertyCO& GetProperties() { return m_property; }
    const vekPropertyCO& GetProperties() const { return m_property; }

    // Adds a text parameter or changes the present one into a text; with a delimiter the
    // text is enclosed unless it starts with the delimiter's first character. True.
    bool SetValue(const char* name, const vekString& text);
    // Changes the parameter at the index into a text as SetValue does; false, nothing
    // changed, for an index outside the list.
    bool SetValueAt(int index, const vekString& text);
    // Add or change a typed value; with a delimiter the value is stored as its text
    // (doubles with 16 decimals, "true"/"false"). The index forms answer false for an
    // index outside the list.
    bool SetBool(const char* name, bool value);
    bool SetInt(const char* name, int value);
    bool SetDouble(const char* name, double value);
    bool SetBoolAt(int index, bool value);
    bool SetIntAt(int index, int value);
    bool SetDoubleAt(int index, double value);
    // Add or change a shared object (type 32); no delimiter handling.
    bool SetObject(const char* name, const vekSmartPTR& object);
    bool SetObjectAt(int index, const vekSmartPTR& object);
    // Replaces the parameter of the property's name by a copy of it, or appends one. True.
    bool SetProperty(const vekProperty& property);
    // SetProperty for each in order; the last result (true for none).
    bool SetProperties(const vekPropertyCO& properties);
    // Appends a copy without looking for its name.
    void AddProperty(const vekProperty& property);
    // A text parameter holding one blank.
    bool AddName(const char* name);
    // Removes the named parameter, later ones move down; no notification.
    void Remove(const char* name);
    // Removes every parameter; no notification.
    void Clear() { m_property.Reset(); }
    // Stores every parameter of the other list here by type (untyped pointers are
    // skipped), as long as every store succeeds; the last result (true for none).
    bool Merge(const vekParameterList& other);
    // Append every name, or every value text, in order.
    void GetNames(vekStringList& names) const;
    void GetValues(vekStringList& values) const;
    // Replaces the text in every value text and stores each as a text (SetValueAt).
    void ReplaceInValues(const char* find, const char* replace);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekString m_name;
    vekString m_delimiter;
    vekPropertyCO m_property;
    vekParameterListCallback m_callback;
    void* m_userData = nullptr;

    static const vekMemberTableEntry s_memberTable[];

    // True when the delimiter is set and the text does not start with its first character.
    bool NeedsEnclosing(const vekString& text) const;
    // The text, enclosed in the delimiter when it needs it.
    vekString Enclosed(const vekString& text) const;
    // Tells the callback about the parameter at the index.
    void Notify(int code, int index);
    // Appends the property; notifies PARAMETER_ADDED.
    void Append(const vekProperty& property);
};

// Makes the text value of every parameter of the list valid UTF-8 (see ConvertToUTF8).
void ConvertParametersToUTF8(vekParameterList& list);
