#pragma once
// The in-memory image of the user interface: 32-bit pixels with direct access, loaded from
// image files, keyed, recoloured, resampled, tiled, drawn onto a device context and handed
// out as a bitmap (a platform::Image, which owns its pixels).
//
// Pixels are 4 bytes in the order blue, green, red, alpha, so one pixel read as a 32-bit
// word is 0xAARRGGBB; rows run from the bottom of the image to the top with no gaps.
// Colours passed in are colour references 0x00BBGGRR; they are compared with and stored as
// the pixel value 0x00RRGGBB (alpha 0). Magenta is the key colour of loaded bitmaps.
// An image is never larger than platform::Image::MaxPixels; a larger size is refused.

#include "plRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class DeviceContext;
class Image;
class Window;
} // namespace platform

// The key colour of loaded bitmaps and tiles.
inline constexpr uint32_t vekDIB_KEY_COLOUR = 0xFF00FF;

class vekDIB
{
public:
    vekDIB();
    // Copies the other image.
    vekDIB(const vekDIB& other);
    vekDIB& operator=(const vekDIB& other);
    virtual ~vekDIB();

    // Takes the other's size when it differs, then its pixels; copying an empty image
    // leaves this one empty.
    void CopyFrom(const vekDIB& other);

    // Replaces the image by a new black one (all bytes 0) of that size. The window only
    // chose a pixel format on the original platform; every image here is 32-bit. False, no
    // image, for a size that is not positive or too large.
    bool Create(int width, int height, const platform::Window* window = nullptr);
    // Drops the image; the object is empty.
    void Destroy();
    // Hands the image out as a bitmap the caller owns and leaves this object empty; a null
    // bitmap when there is no image.
    platform::Image Detach();
    bool IsValid() const { return !m_pixels.empty(); }
    platform::Size GetSize() const { return {m_width, m_height}; }

    // The pixels, bottom row first; null when there is no image.
    uint8_t* GetBits();
    const uint8_t* GetBits() const;

    // Takes the bitmap's pixels, at the bitmap's size. False, no image, when the bitmap is
    // null.
    bool SetBitmap(const platform::Image& bitmap);
    // Writes the pixels into the bitmap, only when it has exactly the image's size; false,
    // bitmap unchanged, otherwise or without an image.
    bool CopyToBitmap(platform::Image& bitmap) const;
    // Copies all rows onto the device context with the top-left corner at (x, y). Pixels are
    // copied, not blended: alpha does not matter.
    void Draw(platform::DeviceContext& context, int x, int y) const;
    // Width / tile width copies of the whole tile, side by side from x 0, each stretched to
    // width / that number and the image's height; the tile's magenta pixels are left out.
    // A tile wider than the image, or empty, draws nothing.
    void Tile(const vekDIB& tile);
    // The colour reference of the top-left pixel; the default when there is no image.
    uint32_t GetTopLeftColour(uint32_t defaultColour) const;

    // Loads a bitmap resource of the program (see vekBitmapResources) by name or number.
    // False, no image, when there is no such resource or it cannot be loaded.
    bool LoadResource(const char* name);
    bool LoadResource(int number);
    // LoadResource, then the resource's magenta becomes the colour.
    bool LoadResourceMasked(const char* name, uint32_t colour);
    bool LoadResourceMasked(int number, uint32_t colour);
    // Loads the image file (see LoadImageFile), then turns its magenta into the colour.
    // False, no image, when the file cannot be loaded.
    bool LoadFileMasked(const char* fileName, uint32_t colour);

    // Every pixel whose colour bytes equal the old colour becomes the new colour, alpha 0.
    void ChangeColour(uint32_t newColour, uint32_t oldColour);
    void ReplaceColour(uint32_t oldColour, uint32_t newColour) { ChangeColour(newColour, oldColour); }
    // Pixels of the colour become 0 (black, alpha 0); every other pixel gets alpha 255.
    void SetTransparentColour(uint32_t colour);
    // Every pixel becomes the colour, alpha 0.
    void Fill(uint32_t colour);
    // Each of blue, green and red of every pixel that is not the transparent colour becomes
    // channel x the colour's channel / 256.
    void Tint(uint32_t colour, uint32_t transparentColour);
    // As Tint, with the other image's pixel at the same place as the colour. Nothing
    // happens when the other image has another size.
    void Multiply(const vekDIB& other, uint32_t transparentColour);
    // Maps the luminance of every pixel that is not the transparent colour onto a ramp from
    // dark through mid (at the mid luminance; 0 takes the luminance of mid) to light. A mid
    // luminance that is still 0 (a black mid colour) maps every pixel onto the mid-to-light
    // part of the ramp.
    void Colorize(uint32_t dark, uint32_t mid, uint32_t light, uint32_t transparentColour, int midLuminance);
    // The disabled look: Colorize from the button shadow through the button face to white.
    void MakeDisabled(uint32_t transparentColour);

    // Makes the destination at that size and resamples this image into it; false when the
    // destination cannot be made or there is no image.
    bool ResampleInto(vekDIB& destination, int width, int height) const;
    // Resamples to the size's height and its width or, keeping the aspect, the width that
    // keeps it. False, image unchanged, when the height stays and either the width stays too
    // or the aspect is kept, and when there is no image or the new size is not positive.
    bool Resize(const platform::Size& size, bool keepAspect);

    // The luminance of a pixel value 0x00RRGGBB or of the three bytes blue, green, red:
    // (blue x 28 + green x 151 + red x 77) >> 8.
    static int Luminance(int blue, int green, int red);

private:
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;

    // Loads the file, or leaves no image for an empty name; then, when masked, magenta
    // becomes the colour.
    bool LoadMasked(const char* fileName, bool masked, uint32_t colour);
    uint32_t* PixelAt(int x, int row) { return &m_pixels[std::size_t(row) * std::size_t(m_width) + std::size_t(x)]; }
};

// Colorize's rule for one pixel given as 0x00RRGGBB, with the mid luminance that of the
// mid colour; the result is a pixel value of the same form.
uint32_t ColorizePixel(uint32_t pixel, uint32_t dark, uint32_t mid, uint32_t light);

// A bitmap of that size from rows of pixels, bottom row first: 32 bits per pixel are blue,
// green, red, alpha; 24 bits per pixel are blue, green, red with each row filled up to a
// multiple of 4 bytes. A depth above 65535 or below 0 is reported as a conversion error.
// A null bitmap for a null buffer, another depth, or a size that is not positive or too
// large.
platform::Image CreateBitmapFromBits(int width, int height, const void* bits, int bitsPerPixel);
// Turns the buffer of 4-byte red, green, blue, alpha pixels into premultiplied blue, green,
// red, alpha in place (each colour x alpha / 255) and makes a 32-bit bitmap of it.
platform::Image CreatePremultipliedBitmap(int width, int height, unsigned char* rgba);
// Packs the buffer of 4-byte pixels into 3-byte pixels in place, each row filled up to a
// multiple of 4 bytes, and makes a 24-bit bitmap of it.
platform::Image CreateBitmap24(int width, int height, unsigned char* pixels);
