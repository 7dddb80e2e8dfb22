/*
 * Holds a text block and its announced size, with the plain text as its serial form.
 */
#include "vekConnectionData.h"

vekConnectionData::vekConnectionData() = default;

vekConnectionData::vekConnectionData(const vekString& text)
    : m_text(text)
    , m_blockSize(text.Length())
{
}

vekConnectionData::~vekConnectionData() = default;

void vekConnectionData::Assign(const vekConnectionData& other)
{
    m_text = other.m_text;
    m_blockSize = other.m_blockSize;
}

vekString vekConnectionData::GetSerial() const
{
    return m_text;
}

int vekConnectionData::SetSerial(const vekString& text)
{
    // The block size keeps its former value here; only the constructor, Assign and Clear set it.
    m_text = text;
    return text.Length();
}

void vekConnectionData::Clear()
{
    m_text.Reset();
    m_blockSize = 0;
}
