#pragma once
// The tag of a measured item: a number held as text, "-1" while unset. Tags compare as
// texts ignoring case.

#include "vekString.h"

class vekDataTag
{
public:
    // "-1".
    vekDataTag();
    explicit vekDataTag(const char* tag);
    explicit vekDataTag(int number);
    vekDataTag(const vekDataTag& other) = default;
    vekDataTag& operator=(const vekDataTag& other) = default;
    // The decimal number.
    vekDataTag& operator=(int number);

    void SetTag(const char* tag) { m_tag = tag; }
    const vekString& GetTag() const { return m_tag; }
    // The decimal number.
    void SetTagNumber(int number);
    // The text read as an integer (its first integer, as vekString::GetAsInteger reads it);
    // -1 when it holds none.
    int GetTagNumber() const;
    // False for an empty text and for "-1".
    bool IsValid() const;

    bool operator==(const vekDataTag& other) const { return m_tag == other.m_tag; }
    bool operator!=(const vekDataTag& other) const { return !(m_tag == other.m_tag); }
    bool operator==(int number) const { return GetTagNumber() == number; }
    bool operator!=(int number) const { return GetTagNumber() != number; }

private:
    vekString m_tag;
};
