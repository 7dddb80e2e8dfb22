#pragma once
// One term of a catalogue query: an element name, a comparison of its text with a value,
// and the XPath step applied to each match. The XPath text is built on demand and kept
// until a field changes:
//   "/*/*/*/" name "[text()" operator '"' value '"' "]/" return
// Comparison codes: 0 "=", 1 "!=", 2 "&lt;", 3 ">", 4 "&lt;=", 5 ">="; others none.

#include "vekString.h"

class vekXMLSearchTerm
{
public:
    // Empty name and value, code 0, return "ancestor::Part".
    vekXMLSearchTerm();
    // A blank name is refused as by SetName.
    vekXMLSearchTerm(const char* name, int conditional, const char* value, const char* returnStep);
    vekXMLSearchTerm(const vekXMLSearchTerm& other);
    vekXMLSearchTerm& operator=(const vekXMLSearchTerm& other);

    // Refused (false, name unchanged) for a blank name.
    bool SetName(const char* name);
    bool SetConditional(int conditional);
    bool SetValue(const char* value);
    bool SetReturn(const char* returnStep);
    void Assign(const vekXMLSearchTerm& other);

    const vekString& GetName() const { return m_name; }
    int GetConditional() const { return m_conditional; }
    // The text of the comparison code; empty for an unknown code.
    const char* GetConditionalString() const;
    const vekString& GetValue() const { return m_value; }
    const vekString& GetReturn() const { return m_return; }
    const vekString& GetXPath();
    // Sum of the lengths of name, comparison text, value and return.
    int GetLength() const;

private:
    vekString m_name;
    int m_conditional = 0;
    vekString m_value;
    vekString m_return;
    vekString m_xpath; // empty: to be built
};
