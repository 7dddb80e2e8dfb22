#pragma once
// The in-memory picture of the user interface: 32-bit pixels (bytes blue, green, red, alpha;
// rows bottom-up) with direct access, loaded from image files, keyed, recoloured (disabled
// look, tint, colorize), resampled, tiled, drawn, and handed back as a bitmap.
// Colours given to the operations are colour words 0x00BBGGRR (platform::MakeColor); pixels
// compare and store them as 0x00RRGGBB. Magenta is the key colour of loaded pictures and
// tiles.

#include "vekString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class DeviceContext;
class Image;
class Window;
}

// A bitmap handed over between the pictures and their users; the holder owns it.
using vekBitmap = std::unique_ptr<platform::Image>;

class vekDIB
{
public:
    static constexpr uint32_t KEY_COLOUR = 0xFF00FF;

    vekDIB() = default;
    vekDIB(const vekDIB& other);
    vekDIB& operator=(const vekDIB& other);
    virtual ~vekDIB();

    // Copies the other's pixels, making the image anew when the sizes differ.
    void CopyFrom(const vekDIB& other);
    // Makes an image of that size (black, alpha 0); false for a size that is not positive or
    // beyond the picture limit (the image is then gone). The window is not needed here.
    bool Create(int width, int height, const platform::Window* window = nullptr);
    void Destroy();
    // Hands the image over as a bitmap; the object is empty afterwards. Null without an image.
    vekBitmap Detach();
    bool IsValid() const { return !m_pixels.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void GetSize(int& width, int& height) const
    {
        width = m_width;
        height = m_height;
    }

    // The bitmap's pixels into the image (made anew at its size); false for a null bitmap.
    bool SetBitmap(const platform::Image& bitmap);
    // The image's pixels into a bitmap of exactly its size; false otherwise.
    bool CopyToBitmap(platform::Image& bitmap) const;
    // The pixels as they are (alpha kept) onto the device context at (x, y).
    void Draw(platform::DeviceContext& dc, int x, int y) const;
    // Copies of the tile side by side: n = width / tile width copies at x = i * tile width,
    // each stretched to width / n and the image's height, magenta left out. Nothing for a tile
    // without width or wider than the image.
    void Tile(const vekDIB& tile);
    // The colour of the top-left pixel; the default without an image.
    uint32_t GetTopLeftColour(uint32_t defaultColour) const;

    // An image file (PNG, JPEG, BMP ...) whose magenta pixels then take the colour; false when
    // the file cannot be read.
    bool LoadFileMasked(const vekString& path, uint32_t colour);

    // Pixels of the old colour become the new one (alpha 0).
    void ChangeColour(uint32_t newColour, uint32_t oldColour);
    void ReplaceColour(uint32_t oldColour, uint32_t newColour) { ChangeColour(newColour, oldColour); }
    // Pixels of the colour become 0 (transparent black), all others get alpha 255.
    void SetTransparentColour(uint32_t colour);
    void Fill(uint32_t colour);
    // Each channel times the colour's channel / 256, except pixels of the transparent colour.
    void Tint(uint32_t colour, uint32_t transparent);
    // As Tint with the other image's pixel in place of a fixed colour; nothing when the sizes
    // differ.
    void Multiply(const vekDIB& other, uint32_t transparent);
    // Dark pixels run from dark to mid, light ones from mid to light, by luminance; pixels of
    // the transparent colour are left. A mid luminance of 0 is taken from the mid colour; when
    // that is 0 too, the mid colour counts as luminance 1 (no division by zero).
    void Colorize(uint32_t dark, uint32_t mid, uint32_t light, uint32_t transparent, int midLuminance);
    // Colorize with the button shadow, button face and white.
    void MakeDisabled(uint32_t transparent);
    // The Colorize rule for one pixel value 0x00RRGGBB.
    static uint32_t ColorizePixel(uint32_t pixel, uint32_t dark, uint32_t mid, uint32_t light);

    // The image resampled into the destination, made at that size.
    void ResampleInto(vekDIB& destination, int width, int height) const;
    // Resamples to the size's height and its width (or the width keeping the aspect). False,
    // changing nothing, when the size is the current one (or only the height is given and
    // equals it) or not positive.
    bool Resize(int width, int height, bool keepAspect);

    // Direct access: width * height pixels, bottom row first; null without an image.
    uint32_t* GetPixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const uint32_t* GetPixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    uint32_t GetPixel(int x, int y) const;   // (0, 0) the top-left pixel; 0 outside

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

// A bitmap from raw pixels (rows bottom-up, 24 or 32 bits per pixel, 24-bit rows padded to 4
// bytes); null without pixels or for another depth (a depth beyond 16 bits is reported as a
// conversion error).
vekBitmap CreateBitmapFromBits(int width, int height, const void* bits, int bitsPerPixel);
// RGBA pixels turned in place into premultiplied BGRA, then a 32-bit bitmap.
vekBitmap CreatePremultipliedBitmap(int width, int height, uint8_t* rgba);
// 4-byte pixels packed in place into padded 3-byte rows, then a 24-bit bitmap.
vekBitmap CreateBitmap24(int width, int height, uint8_t* pixels);
// Any picture file the platform reads; null on any failure.
vekBitmap LoadImageFile(const vekString& path);
// Saves by the name's extension ignoring case: "png" PNG, "jpg"/"jpeg" JPEG, anything else
// BMP. False for a null bitmap or a failed write.
bool SaveImageFile(const platform::Image* bitmap, const vekString& path);
