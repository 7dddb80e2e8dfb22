#pragma once
// A block of text exchanged with a client, with the size it announced. The base carries
// the text as it is; packets with fields derive from it and define their serial form.

#include "vekString.h"

#include <cstdint>

class vekConnectionData
{
public:
    vekConnectionData();
    // Block size = the text's length.
    explicit vekConnectionData(const vekString& text);
    vekConnectionData(const vekConnectionData&) = delete;
    vekConnectionData& operator=(const vekConnectionData&) = delete;

    // Copies the text and the block size.
    virtual void Assign(const vekConnectionData& other);
    // The serial form: here the text itself.
    virtual vekString GetSerial() const;
    // Takes a serial form; answers its length (here the text is taken unchanged).
    virtual int SetSerial(const vekString& text);
    // An empty text and block size 0.
    virtual void Clear();
    virtual ~vekConnectionData();

    const vekString& GetText() const { return m_text; }
    void SetText(const vekString& text) { m_text = text; }
    int GetBlockSize() const { return m_blockSize; }

protected:
    vekString m_text;
    int32_t m_blockSize = 0;
};
