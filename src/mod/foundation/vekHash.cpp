/*
 * Holds what the digests share: the finished flag, the digest bytes, their hexadecimal text and
 * the padding, which goes through the derived class's own Update.
 */
#include "vekHash.h"

#include "vekString.h"

#include <cstring>

vekHash::vekHash(int32_t digestTextLength) : m_digestTextLength(digestTextLength)
{
    vekHash::Reset();
}

void vekHash::Reset()
{
    m_finished = false;
    std::memset(m_digest, 0, sizeof(m_digest));
}

void vekHash::Update(const vekString& text)
{
    if (text.Length() > 0)
        Update(text.GetString(), text.Length());
}

vekString vekHash::GetDigestText() const
{
    if (!m_finished)
        return vekString();
    static const char HEX[] = "0123456789abcdef";
    vekString text = vekString::WithRoom(m_digestTextLength);
    char* out = text.GetBuffer();
    for (int i = 0; i < m_digestTextLength / 2; ++i)
    {
        out[2 * i] = HEX[m_digest[i] >> 4];
        out[2 * i + 1] = HEX[m_digest[i] & 15];
    }
    text.ReleaseBuffer(m_digestTextLength);
    return text;
}

void vekHash::Pad(size_t used, const uint8_t* lengthBytes)
{
    static const uint8_t PADDING[BLOCK_BYTES] = {0x80};
    // Ends the data 8 bytes short of a block: 3 buffered bytes get 53 of padding, 60 get 60,
    // reaching 120 and spilling into a second block.
    Update(PADDING, static_cast<int>(used < 56 ? 56 - used : 120 - used));
    Update(lengthBytes, 8);
}
