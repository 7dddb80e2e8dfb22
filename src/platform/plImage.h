#pragma once
// A picture in memory: drawn on through a DeviceContext, loaded from and saved to files
// (PNG, JPEG, BMP by the file's suffix).

#include "plRect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Image
{
public:
    Image();
    // A picture of that size filled with one colour; null when the size is not positive.
    Image(int width, int height, uint32_t fill = MakeColor(255, 255, 255));
    Image(const Image& other);
    Image& operator=(const Image& other);
    ~Image();

    bool IsNull() const;
    int GetWidth() const;
    int GetHeight() const;

    // False when the file cannot be read or is no picture; the picture is then null. A file
    // is never trusted: one whose header states more than MaxPixels pixels, or a bitmap file
    // shorter than the pixel rows its header states, is refused before its pixels are read.
    // The reason of a failure goes to the error text when one is given. A file with alpha
    // keeps its alpha.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Saves by the path's suffix (PNG when it has none known); false on failure.
    bool Save(const std::string& path) const;

    // The largest picture the layer makes or decodes: 256 MB of 32-bit pixels.
    static constexpr int64_t MaxPixels = 64LL * 1024 * 1024;

    enum FileFormat
    {
        FormatPng,
        FormatJpeg,
        FormatBmp,
    };
    // Saves in the format whatever the path's suffix; false on failure.
    bool SaveAs(const std::string& path, FileFormat format) const;

    // A picture made from rows of 4-byte pixels in the byte order blue, green, red, alpha,
    // the bottom row first when bottomUp. With alpha the picture keeps each pixel's alpha;
    // without, alpha is ignored and every pixel is opaque. Null for a null buffer or a size
    // that is not positive or above MaxPixels.
    static Image FromPixels(int width, int height, const uint8_t* bgra, bool bottomUp, bool alpha);
    // Copies the pixels out in that layout, width x height x 4 bytes; a picture without
    // alpha gives 255. False, nothing written, for a null picture or buffer.
    bool ReadPixels(uint8_t* bgra, bool bottomUp) const;

    // The colour of a pixel; 0 (black) outside the picture.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t color);
    void Fill(uint32_t color);

private:
    friend struct ImageAccess;   // the layer's drawing code
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace platform
