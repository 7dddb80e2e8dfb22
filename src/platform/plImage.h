#pragma once
// A picture in memory: drawn on through a DeviceContext, loaded from and saved to files
// (PNG, JPEG, BMP by the file's suffix).

#include "plRect.h"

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

    // The largest picture Load accepts: a file whose header states more pixels is refused
    // before anything is decoded.
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;

    // Loads the file of that very name (no suffix is tried). False when the file cannot be
    // read, is no picture, is damaged or states a size beyond
    // MaxPixels; the picture is then null.
    // A bitmap file shorter than the rows its header states is refused (the decoder underneath
    // would fill the missing rows); the reason goes to `error` when given.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Saves by the path's suffix (PNG when it has none known); false on failure.
    bool Save(const std::string& path) const;
    enum class Format
    {
        PNG,
        JPEG,
        BMP,
    };
    bool Save(const std::string& path, Format format) const;

    // Pixels as words 0xAARRGGBB, rows from the top. FromPixels makes a picture with or
    // without transparency (null for a size that is not positive or beyond MaxPixels);
    // GetPixels answers every pixel (alpha 255 without transparency).
    static Image FromPixels(int width, int height, const uint32_t* pixels, bool alpha);
    void GetPixels(uint32_t* pixels) const;

    // The colour of a pixel; 0 (black) outside the picture.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t color);
    void Fill(uint32_t color);

    // Pictures with transparency: each pixel also has an alpha value, 0 (transparent) to 255.
    bool HasAlpha() const;
    // Every pixel of the key colour becomes fully transparent, every other one opaque.
    void MakeTransparent(uint32_t key);
    // 255 for pictures without transparency; 0 outside the picture.
    int GetAlpha(int x, int y) const;
    void SetAlpha(int x, int y, int alpha);

private:
    friend struct ImageAccess;   // the layer's drawing code
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace platform
