#pragma once
// One lexical token of a parsed line: its text, a category number that the parser
// assigns, numeric arguments, an argument text, key texts and an active flag. The
// category numbers and the meaning of the keys belong to the parser that makes tokens.

#include "vekDoubleArray.h"
#include "vekString.h"
#include "vekStringArray.h"

#include <cstdint>

class vekToken : public vekString
{
public:
    // One argument value 0, empty argument text, inactive, no keys.
    explicit vekToken(const char* text = "", int category = 0);
    vekToken(const vekToken& other);
    vekToken& operator=(const vekToken& other);
    ~vekToken() override;

    // Takes text, category, arguments, argument text, keys and active flag.
    void CopyFrom(const vekToken& other);

    const vekString& GetText() const { return *this; }
    int GetCategory() const { return m_category; }
    void SetCategory(int category) { m_category = category; }
    void Set(const char* text, int category);

    int GetArgCount() const { return m_argData.GetCount(); }
    // Argument value i; 0 for an index outside the arguments.
    double GetArg(int i) const;
    // Stores argument value i, first appending zeros until index i exists. A negative
    // index changes nothing.
    void SetArg(double value, int i);
    const vekString& GetArgText() const { return m_argText; }
    void SetArgText(const char* text) { m_argText = text; }

    void Activate() { m_active = true; }
    void Deactivate() { m_active = false; }
    bool IsActive() const { return m_active; }

    vekStringArray& GetKeys() { return m_keys; }
    const vekStringArray& GetKeys() const { return m_keys; }

private:
    int32_t m_category;
    vekDoubleArray m_argData;
    vekString m_argText;
    bool m_active = false;
    vekStringArray m_keys;
};
