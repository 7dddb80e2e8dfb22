#pragma once
// One entry of a vekIntStringMapCO: an integer key and its text.

#include "vekString.h"

#include <cstdint>

class vekIntStringPair
{
public:
    explicit vekIntStringPair(int key);
    vekIntStringPair(int key, const vekString& value);
    virtual ~vekIntStringPair();

    int GetKey() const { return m_key; }
    vekString& GetValue() { return m_value; }
    const vekString& GetValue() const { return m_value; }
    void SetValue(const vekString& value) { m_value = value; }

private:
    int32_t m_key;
    vekString m_value;
};
