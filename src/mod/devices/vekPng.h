#pragma once
// Decodes a PNG file with libpng into one plain pixel buffer: 8 bits per channel, red, green,
// blue and, for 4 channels, alpha; the rows run from the bottom of the picture to the top
// with no gaps, like a bottom-up device-independent bitmap, so the first pixel of the buffer
// is the bottom-left one. Palette, low-depth grey, transparency chunks and 16-bit channels
// are expanded or cut to that form.
//
// The file is never trusted: a picture of more than platform::Image::MaxPixels pixels, or
// one that the file is too short to hold (deflate packs at most about 1032 bytes into one),
// is refused before its buffer is taken, and a truncated or damaged file ends the read with
// false. GetError then says why.

#include "vekString.h"

#include <cstdlib>
#include <memory>

class vekPng
{
public:
    vekPng();
    explicit vekPng(const char* fileName);
    vekPng(const vekPng&) = delete;
    vekPng& operator=(const vekPng&) = delete;
    virtual ~vekPng();

    void SetFileName(const char* fileName);
    const vekString& GetFileName() const { return m_fileName; }

    // Decodes the named file, replacing any earlier result; true when a pixel buffer was
    // made. After a failure nothing is loaded and GetData answers null.
    bool Read();

    bool IsLoaded() const { return m_loaded; }
    unsigned int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // 3 or 4 after a successful Read, else 0.
    int GetChannels() const { return m_channels; }
    // The decoded pixels, owned by this object until the next Read; callers may convert
    // them in place. Null when nothing was read.
    unsigned char* GetData() const { return m_data.get(); }
    // Why the last Read failed (in English, with the file name); empty after a success.
    const vekString& GetError() const { return m_error; }

    // The header as the file states it (valid once the header was read).
    int GetBitDepth() const { return m_bitDepth; }
    int GetColourType() const { return m_colourType; }

private:
    struct FreeBuffer
    {
        void operator()(unsigned char* buffer) const { std::free(buffer); }
    };
    struct Decoder;

    vekString m_fileName;
    bool m_loaded = false;
    unsigned int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    std::unique_ptr<unsigned char, FreeBuffer> m_data;
    int m_bitDepth = 0;
    int m_colourType = 0;
    vekString m_error;

    bool Fail(const char* reason);
};
