#pragma once
// A cursor over the elements below one element, in document order (each element before its
// children). Levels grow as deep as the document goes. SkipChildren makes the next step
// pass over the current element's subtree; MakeRoot makes the current element the root of
// the walk.

#include "vekString.h"
#include "vekXMLElement.h"

#include <vector>

class vekCoordinate;
class vekStringArray;
class vekVector;

class vekPPXMLCursor
{
public:
    explicit vekPPXMLCursor(const vekXMLElement& element);
    vekPPXMLCursor(const vekPPXMLCursor& other) = default;
    vekPPXMLCursor& operator=(const vekPPXMLCursor& other) = default;

    // The next element of the walk; false when the walk is over.
    bool Next();
    void SkipChildren() { m_skip = true; }
    void MakeRoot();
    bool IsValid() const { return m_level >= 0; }
    int GetDepth() const { return m_level; }

    vekString GetElementName() const;
    vekString GetText() const;
    vekString GetNamespaceURI() const;
    // True when the current element has the attribute (name matched exactly); the value is
    // empty when it has not.
    bool GetAttribute(const char* name, vekString& value) const;
    // A flag: true when the attribute is present and its value reads as true ("true", "yes",
    // "on" or a non-zero number).
    bool GetFlag(const char* name) const;
    // The attribute's number; false, out unchanged, when absent or not a number.
    bool GetAttributeDouble(const char* name, double& out) const;
    void GetAttributes(vekStringArray& names, vekStringArray& values) const;
    // The first child element of that name (case ignored), its text as a number.
    bool ReadDouble(const char* name, double& out) const;
    // X, Y and Z; out is set only when all three are read.
    bool ReadCoordinate(vekCoordinate& out) const;
    // prefix + I, J, K; out is set only when all three are read.
    bool ReadPrefixedVector(const char* prefix, vekVector& out) const;
    bool ReadVector(vekVector& out) const { return ReadPrefixedVector("", out); }
    // A cursor on the first child element of that name (case ignored); false when none.
    bool FindChild(const char* name, vekPPXMLCursor& child) const;

private:
    struct Level
    {
        vekXMLElement element;
        int childPosition;
    };
    bool m_skip = false;
    std::vector<Level> m_levels;
    int m_level = 0;

    vekXMLElement& Current() const { return const_cast<vekXMLElement&>(m_levels[m_level].element); }
};
