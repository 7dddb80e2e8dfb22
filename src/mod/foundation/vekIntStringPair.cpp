/*
 * Builds the map's pairs; without a given text the value is default-constructed.
 */
#include "vekIntStringPair.h"

vekIntStringPair::vekIntStringPair(int key)
    : m_key(key)
{
}

vekIntStringPair::vekIntStringPair(int key, const vekString& value)
    : m_key(key)
    , m_value(value)
{
}

vekIntStringPair::~vekIntStringPair() = default;
