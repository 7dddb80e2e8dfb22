#pragma once
// One entry of a vekStringMapCO: a key text and its value text.

#include "vekString.h"

class vekStringPair
{
public:
    explicit vekStringPair(const vekString& key);
    vekStringPair(const vekString& key, const vekString& value);
    virtual ~vekStringPair();

    const vekString& GetKey() const { return m_key; }
    vekString& GetValue() { return m_value; }
    const vekString& GetValue() const { return m_value; }
    void SetValue(const vekString& value) { m_value = value; }

private:
    vekString m_key;
    vekString m_value;
};
