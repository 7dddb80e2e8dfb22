/*
 * Builds key and value pairs from copied texts; without a value, the value text is
 * default-constructed.
 */
#include "vekStringPair.h"

vekStringPair::vekStringPair(const vekString& key)
    : m_key(key)
{
}

vekStringPair::vekStringPair(const vekString& key, const vekString& value)
    : m_key(key)
    , m_value(value)
{
}

vekStringPair::~vekStringPair() = default;
