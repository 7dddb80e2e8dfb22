#pragma once
// Common base of the message digests: fed incrementally, finished once, then read as
// lowercase hexadecimal text.

#include <cstdint>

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

    // digestTextLength: hexadecimal characters of the digest, twice its byte count.
    explicit vekHash(int32_t digestTextLength);

    bool m_finished = false;
    uint8_t m_digest[MAX_DIGEST_BYTES] = {};
    int32_t m_digestTextLength;
};
