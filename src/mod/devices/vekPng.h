#pragma once
// A PNG file decoded into plain pixels: 8 bits per channel, RGB or RGBA, rows bottom-up (the
// first pixel of the data is the bottom-left pixel of the picture). The header is never
// trusted: a file that states more than MaxPixels pixels, or that is damaged or cut short, is
// refused before or while decoding, and GetError says why.

#include "vekString.h"

#include <cstdint>
#include <vector>

class vekPng
{
public:
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;

    vekPng() = default;
    explicit vekPng(const vekString& fileName) : m_fileName(fileName) {}
    virtual ~vekPng();
    vekPng(const vekPng&) = delete;
    vekPng& operator=(const vekPng&) = delete;

    void SetFileName(const vekString& fileName) { m_fileName = fileName; }
    // Decodes the named file; true when pixels were produced. Each read replaces the last.
    bool Read();

    unsigned GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetChannels() const { return m_channels; }
    // The pixels, owned by this object; null when nothing was read. Callers may convert them
    // in place.
    uint8_t* GetData() { return m_loaded ? m_data.data() : nullptr; }
    const uint8_t* GetData() const { return m_loaded ? m_data.data() : nullptr; }
    bool IsLoaded() const { return m_loaded; }
    // Why the last Read failed; empty after a success.
    const vekString& GetError() const { return m_error; }
    int GetBitDepth() const { return m_bitDepth; }
    int GetColourType() const { return m_colourType; }

private:
    vekString m_fileName;
    bool m_loaded = false;
    unsigned m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    std::vector<uint8_t> m_data;
    int m_bitDepth = 0;
    int m_colourType = 0;
    vekString m_error;

    bool Fail(const char* reason);
};
