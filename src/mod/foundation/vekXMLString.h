#pragma once
// The text type at the XML libraries' boundary: the libraries' UTF-8 bytes, carried
// unchanged in a vekString.

#include "vekString.h"

class vekXMLString : public vekString
{
public:
    vekXMLString() = default;
    vekXMLString(const vekString& text) : vekString(text) {}
    // The library's zero-terminated text; null gives the empty text.
    explicit vekXMLString(const unsigned char* text);
    ~vekXMLString() override;
    using vekString::operator=;

    void Clear() override;
    void Reset() override;

    // The bytes as the libraries' text type.
    const unsigned char* GetXMLText() const { return reinterpret_cast<const unsigned char*>(GetString()); }
    void AssignXMLText(const unsigned char* text);
    // Removes the first closing tag "</name>" and, when there was one, the first opening
    // tag "<name>"; true when both were removed.
    bool StripTag(const char* name);
};
