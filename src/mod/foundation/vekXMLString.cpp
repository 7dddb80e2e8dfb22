/*
 * Carries libxml2 text in a vekString by casting between the two character types, without
 * converting bytes. StripTag is the one operation here that edits markup.
 */
#include "vekXMLString.h"

#include <cstring>

vekXMLString::vekXMLString(const unsigned char* text)
    : vekString(reinterpret_cast<const char*>(text))
{
}

vekXMLString::~vekXMLString() = default;

void vekXMLString::Clear()
{
    vekString::Clear();
}

void vekXMLString::Reset()
{
    vekString::Reset();
}

void vekXMLString::AssignXMLText(const unsigned char* text)
{
    *this = reinterpret_cast<const char*>(text);
}

bool vekXMLString::StripTag(const char* name)
{
    if (name == nullptr || *name == 0)
        return false;
    vekString closing("</");
    closing += name;
    closing += ">";
    // For name "b", "<b>x</b>" has its closing tag at 4. Cutting it leaves "<b>x", and cutting the
    // opening tag at 0 leaves "x".
    const int end = Find(closing);
    if (end < 0)
        return false;
    vekString text(GetString(), end);
    text.Append(GetString() + end + closing.Length(), Length() - end - closing.Length());
    vekString opening("<");
    opening += name;
    opening += ">";
    const int start = text.Find(opening);
    bool both = false;
    if (start >= 0)
    {
        vekString stripped(text.GetString(), start);
        stripped.Append(text.GetString() + start + opening.Length(), text.Length() - start - opening.Length());
        text = stripped;
        both = true;
    }
    // The result is stored even when no opening tag was found: "x</b>" becomes "x" and the answer
    // is false.
    vekString::operator=(text);
    return both;
}
