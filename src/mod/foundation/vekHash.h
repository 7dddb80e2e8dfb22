#pragma once
// Common base of the message digests: fed incrementally, finished once, then read as
// lowercase hexadecimal text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

class vekString;

class vekHash
{
public:
    virtual ~vekHash() = default;

    // Starts a new message: not finished, digest zeroed.
    virtual void Reset();
    // Appends length bytes to the message. A length of 0 takes data as a zero-terminated
    // text. Null data, a negative length or a finished digest add nothing.
    virtual void Update(const void* data, int length) = 0;
    // Pads the message, processes the last block(s) and stores the digest. A second call
    // does nothing.
    virtual void Finish() = 0;

    // Appends all of the text's bytes (an empty text adds nothing).
    void Update(const vekString& text);
    bool IsFinished() const { return m_finished; }
    // Each digest byte as two lowercase hexadecimal digits; the empty text before Finish.
    vekString GetDigestText() const;

protected:
    static constexpr int MAX_DIGEST_BYTES = 20;
    // Both digests take the message in blocks of 64 bytes.
    static constexpr size_t BLOCK_BYTES = 64;

    // digestTextLength: hexadecimal characters of the digest, twice its byte count.
    explicit vekHash(int32_t digestTextLength);

    bool m_finished = false;
    uint8_t m_digest[MAX_DIGEST_BYTES] = {};
    int32_t m_digestTextLength;

    // The work of Update common to both digests. Adds the bytes to the message length in
    // bits (bitsLow, bitsHigh) and passes them through the block buffer, which holds used
    // bytes: process(blocks, count) digests count whole blocks; used becomes the bytes
    // buffered afterwards. Adds nothing where Update adds nothing.
    template <class Process>
    void Absorb(const void* data, int length, uint32_t& bitsLow, uint32_t& bitsHigh, uint8_t* buffer, size_t& used,
                Process process);
    // The padding of Finish: 0x80, zeros up to 56 bytes modulo 64 (used: the bytes
    // buffered now), then the 8 bytes of the message length.
    void Pad(size_t used, const uint8_t* lengthBytes);
};

template <class Process>
void vekHash::Absorb(const void* data, int length, uint32_t& bitsLow, uint32_t& bitsHigh, uint8_t* buffer,
                     size_t& used, Process process)
{
    if (data == nullptr || length < 0 || m_finished)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(data);
    size_t n = length == 0 ? std::strlen(static_cast<const char*>(data)) : static_cast<size_t>(length);
    if (n == 0)
        return;

    const uint64_t bits = (static_cast<uint64_t>(bitsHigh) << 32 | bitsLow) + (static_cast<uint64_t>(n) << 3);
    bitsLow = static_cast<uint32_t>(bits);
    bitsHigh = static_cast<uint32_t>(bits >> 32);

    if (used > 0)
    {
        const size_t take = std::min(BLOCK_BYTES - used, n);
        std::memcpy(buffer + used, in, take);
        used += take;
        in += take;
        n -= take;
        if (used < BLOCK_BYTES)
            return;
        process(buffer, 1);
    }
    if (n >= BLOCK_BYTES)
    {
        process(in, n / BLOCK_BYTES);
        in += n / BLOCK_BYTES * BLOCK_BYTES;
        n %= BLOCK_BYTES;
    }
    std::memcpy(buffer, in, n);
    used = n;
}
