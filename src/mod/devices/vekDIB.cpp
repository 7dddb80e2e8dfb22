#include "vekDIB.h"

#include "plDeviceContext.h"
#include "plImage.h"
#include "plSystemColors.h"
#include "vekBitmapResources.h"
#include "vekCastError.h"
#include "vekImageFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

static_assert(std::endian::native == std::endian::little,
    "pixels are read as words 0xAARRGGBB over the bytes blue, green, red, alpha");

namespace {

// A colour reference 0x00BBGGRR as the pixel value 0x00RRGGBB.
uint32_t ToPixel(uint32_t colour)
{
    return (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

uint32_t ColourBytes(uint32_t pixel)
{
    return pixel & 0x00FFFFFFu;
}

int Byte(uint32_t word, int shift)
{
    return static_cast<int>(word >> shift & 0xFFu);
}

uint32_t MakePixel(int blue, int green, int red, int alpha)
{
    return uint32_t(blue & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(red & 0xFF) << 16
        | uint32_t(alpha & 0xFF) << 24;
}

bool FitsImage(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width * height <= platform::Image::MaxPixels;
}

// The ramp of Colorize for one pixel value; channels of the three colours are pixel bytes.
uint32_t ColorizeOne(uint32_t pixel, uint32_t dark, uint32_t mid, uint32_t light, int m)
{
    const int l = vekDIB::Luminance(Byte(pixel, 0), Byte(pixel, 8), Byte(pixel, 16));
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 8 * i;
        const int d = Byte(dark, shift);
        const int c = Byte(mid, shift);
        const int t = Byte(light, shift);
        if (l < m)
            channels[i] = d + l * (c - d) / m;
        else
            channels[i] = c + (l - m) * (t - c) / (256 - m);   // m is below 256: never 0
    }
    return MakePixel(channels[0], channels[1], channels[2], Byte(pixel, 24));
}

// One weight pair per pixel of an axis of n pixels onto m (see Resample).
struct Weight
{
    float w0;
    float w1;
};

constexpr float kNoWeight = 0.0001f;

std::vector<Weight> BuildWeights(int n, int m, bool shrink)
{
    std::vector<Weight> weights(size_t(n), Weight{0.0f, 0.0f});
    int b = 0;
    for (int i = 0; i < n; ++i) {
        int c = m + b;
        Weight& weight = weights[size_t(i)];
        if (c > n) {
            const float x = static_cast<float>(shrink ? n : m);
            weight.w0 = static_cast<float>(n - b) / x;
            c -= n;
            weight.w1 = static_cast<float>(c) / x;
        } else {
            weight.w0 = shrink ? static_cast<float>(m) / static_cast<float>(n) : 1.0f;
            weight.w1 = 0.0f;
            if (c == n) {
                weight.w1 = -1.0f;
                c = 0;
            }
        }
        b = c;
    }
    return weights;
}

uint8_t ToByte(float value)
{
    return value < 255.0f ? static_cast<uint8_t>(value) : uint8_t(255);
}

// Shrinks w x h pixels into W x H (W <= w, H <= h): each source pixel adds its share to the
// one or two destination pixels it covers on each axis.
void Shrink(const uint8_t* source, int w, int h, uint8_t* destination, int W, int H)
{
    const std::vector<Weight> columns = BuildWeights(w, W, true);
    const std::vector<Weight> rows = BuildWeights(h, H, true);
    std::vector<float> current(size_t(W) * 4, 0.0f);
    std::vector<float> next(size_t(W) * 4, 0.0f);
    int outRow = 0;
    for (int sy = 0; sy < h; ++sy) {
        const Weight r = rows[size_t(sy)];
        const uint8_t* pixel = source + size_t(sy) * size_t(w) * 4;
        int x = 0;
        for (int sx = 0; sx < w; ++sx, pixel += 4) {
            const Weight c = columns[size_t(sx)];
            const bool right = c.w1 > kNoWeight && x + 1 < W;
            const bool below = r.w1 > kNoWeight;
            for (int k = 0; k < 4; ++k) {
                const float p = pixel[k];
                current[size_t(x) * 4 + size_t(k)] += p * c.w0 * r.w0;
                if (right)
                    current[size_t(x + 1) * 4 + size_t(k)] += p * c.w1 * r.w0;
                if (below) {
                    next[size_t(x) * 4 + size_t(k)] += p * c.w0 * r.w1;
                    if (right)
                        next[size_t(x + 1) * 4 + size_t(k)] += p * c.w1 * r.w1;
                }
            }
            if (std::fabs(c.w1) > kNoWeight && x + 1 < W)
                ++x;
        }
        if (std::fabs(r.w1) > kNoWeight && outRow < H) {
            uint8_t* out = destination + size_t(outRow) * size_t(W) * 4;
            for (size_t i = 0; i < current.size(); ++i)
                out[i] = ToByte(current[i]);
            ++outRow;
            std::fill(current.begin(), current.end(), 0.0f);
            std::swap(current, next);
        }
    }
}

// Enlarges w x h pixels into W x H (W >= w, H >= h): each destination pixel takes its source
// pixel and, across a source pixel's edge, a share of the next one on each axis.
void Enlarge(const uint8_t* source, int w, int h, uint8_t* destination, int W, int H)
{
    const std::vector<Weight> columns = BuildWeights(W, w, false);
    const std::vector<Weight> rows = BuildWeights(H, h, false);
    const size_t sourceRow = size_t(w) * 4;
    int sy = 0;
    uint8_t* out = destination;
    for (int y = 0; y < H; ++y) {
        const Weight r = rows[size_t(y)];
        const bool below = r.w1 > kNoWeight && sy + 1 < h;
        int sx = 0;
        for (int x = 0; x < W; ++x, out += 4) {
            const Weight c = columns[size_t(x)];
            const bool right = c.w1 > kNoWeight && sx + 1 < w;
            const uint8_t* s = source + size_t(sy) * sourceRow + size_t(sx) * 4;
            for (int k = 0; k < 4; ++k) {
                float value = s[k] * c.w0 * r.w0;
                if (right)
                    value += s[4 + k] * c.w1 * r.w0;
                if (below) {
                    value += s[sourceRow + size_t(k)] * c.w0 * r.w1;
                    if (right)
                        value += s[sourceRow + 4 + size_t(k)] * c.w1 * r.w1;
                }
                out[k] = ToByte(value);
            }
            if (std::fabs(c.w1) > kNoWeight && sx + 1 < w)
                ++sx;
        }
        if (std::fabs(r.w1) > kNoWeight && sy + 1 < h)
            ++sy;
    }
}

// Shrinks or enlarges per axis; an axis that shrinks while the other grows goes through
// an intermediate image.
void Resample(const uint8_t* source, int w, int h, uint8_t* destination, int W, int H)
{
    if (W <= w && H <= h && (W < w || H < h)) {
        Shrink(source, w, h, destination, W, H);
    } else if (W >= w && H >= h) {
        Enlarge(source, w, h, destination, W, H);
    } else if (W < w) {
        std::vector<uint8_t> middle(size_t(W) * size_t(h) * 4);
        Shrink(source, w, h, middle.data(), W, h);
        Enlarge(middle.data(), W, h, destination, W, H);
    } else {
        std::vector<uint8_t> middle(size_t(w) * size_t(H) * 4);
        Shrink(source, w, h, middle.data(), w, H);
        Enlarge(middle.data(), w, H, destination, W, H);
    }
}

} // namespace

vekDIB::vekDIB() = default;

vekDIB::vekDIB(const vekDIB& other)
{
    CopyFrom(other);
}

vekDIB& vekDIB::operator=(const vekDIB& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

vekDIB::~vekDIB() = default;

void vekDIB::CopyFrom(const vekDIB& other)
{
    if (m_width != other.m_width || m_height != other.m_height)
        Create(other.m_width, other.m_height);
    if (IsValid())
        m_pixels = other.m_pixels;
}

bool vekDIB::Create(int width, int height, const platform::Window*)
{
    Destroy();
    if (!FitsImage(width, height))
        return false;
    try {
        m_pixels.assign(size_t(width) * size_t(height), 0u);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void vekDIB::Destroy()
{
    std::vector<uint32_t>().swap(m_pixels);
    m_width = 0;
    m_height = 0;
}

platform::Image vekDIB::Detach()
{
    platform::Image bitmap = platform::Image::FromPixels(m_width, m_height, GetBits(), true, true);
    Destroy();
    return bitmap;
}

uint8_t* vekDIB::GetBits()
{
    return IsValid() ? reinterpret_cast<uint8_t*>(m_pixels.data()) : nullptr;
}

const uint8_t* vekDIB::GetBits() const
{
    return IsValid() ? reinterpret_cast<const uint8_t*>(m_pixels.data()) : nullptr;
}

bool vekDIB::SetBitmap(const platform::Image& bitmap)
{
    if (bitmap.IsNull()) {
        Destroy();
        return false;
    }
    if (bitmap.GetWidth() != m_width || bitmap.GetHeight() != m_height)
        Create(bitmap.GetWidth(), bitmap.GetHeight());
    if (!IsValid())
        return false;
    if (!bitmap.ReadPixels(GetBits(), true)) {
        Destroy();
        return false;
    }
    return true;
}

bool vekDIB::CopyToBitmap(platform::Image& bitmap) const
{
    if (!IsValid() || bitmap.GetWidth() != m_width || bitmap.GetHeight() != m_height)
        return false;
    platform::Image copy = platform::Image::FromPixels(m_width, m_height, GetBits(), true, true);
    if (copy.IsNull())
        return false;
    bitmap = copy;
    return true;
}

void vekDIB::Draw(platform::DeviceContext& context, int x, int y) const
{
    if (!IsValid())
        return;
    const platform::Image opaque = platform::Image::FromPixels(m_width, m_height, GetBits(), true, false);
    context.DrawImage(x, y, opaque);
}

void vekDIB::Tile(const vekDIB& tile)
{
    if (!IsValid() || !tile.IsValid() || &tile == this)
        return;
    const int count = m_width / tile.m_width;
    if (count == 0)
        return;
    const int copyWidth = m_width / count;
    const uint32_t key = ToPixel(vekDIB_KEY_COLOUR);
    for (int i = 0; i < count; ++i) {
        const int left = i * tile.m_width;
        for (int y = 0; y < m_height; ++y) {
            // Rows counted from the top in both images; stored from the bottom.
            const int sourceTop = int(int64_t(y) * tile.m_height / m_height);
            const uint32_t* sourceRow = &tile.m_pixels[size_t(tile.m_height - 1 - sourceTop) * size_t(tile.m_width)];
            uint32_t* row = PixelAt(0, m_height - 1 - y);
            for (int x = 0; x < copyWidth && left + x < m_width; ++x) {
                const uint32_t pixel = sourceRow[int64_t(x) * tile.m_width / copyWidth];
                if (ColourBytes(pixel) != key)
                    row[left + x] = pixel;
            }
        }
    }
}

uint32_t vekDIB::GetTopLeftColour(uint32_t defaultColour) const
{
    if (!IsValid())
        return defaultColour;
    return ToPixel(ColourBytes(m_pixels[size_t(m_height - 1) * size_t(m_width)]));
}

bool vekDIB::LoadResource(const char* name)
{
    return LoadMasked(vekBitmapResources::FindFile(name), false, 0);
}

bool vekDIB::LoadResource(int number)
{
    return LoadMasked(vekBitmapResources::FindFile(number), false, 0);
}

bool vekDIB::LoadResourceMasked(const char* name, uint32_t colour)
{
    return LoadMasked(vekBitmapResources::FindFile(name), true, colour);
}

bool vekDIB::LoadResourceMasked(int number, uint32_t colour)
{
    return LoadMasked(vekBitmapResources::FindFile(number), true, colour);
}

bool vekDIB::LoadFileMasked(const char* fileName, uint32_t colour)
{
    return LoadMasked(fileName, true, colour);
}

bool vekDIB::LoadMasked(const char* fileName, bool masked, uint32_t colour)
{
    if (fileName == nullptr || *fileName == '\0') {
        Destroy();
        return false;
    }
    if (!SetBitmap(LoadImageFile(fileName)))
        return false;
    if (masked)
        ReplaceColour(vekDIB_KEY_COLOUR, colour);
    return true;
}

void vekDIB::ChangeColour(uint32_t newColour, uint32_t oldColour)
{
    const uint32_t from = ToPixel(oldColour);
    const uint32_t to = ToPixel(newColour);
    for (uint32_t& pixel : m_pixels)
        if (ColourBytes(pixel) == from)
            pixel = to;
}

void vekDIB::SetTransparentColour(uint32_t colour)
{
    const uint32_t key = ToPixel(colour);
    for (uint32_t& pixel : m_pixels)
        pixel = ColourBytes(pixel) == key ? 0u : pixel | 0xFF000000u;
}

void vekDIB::Fill(uint32_t colour)
{
    std::fill(m_pixels.begin(), m_pixels.end(), ToPixel(colour));
}

void vekDIB::Tint(uint32_t colour, uint32_t transparentColour)
{
    const uint32_t by = ToPixel(colour);
    const uint32_t key = ToPixel(transparentColour);
    for (uint32_t& pixel : m_pixels)
        if (ColourBytes(pixel) != key)
            pixel = MakePixel(Byte(pixel, 0) * Byte(by, 0) / 256, Byte(pixel, 8) * Byte(by, 8) / 256,
                Byte(pixel, 16) * Byte(by, 16) / 256, Byte(pixel, 24));
}

void vekDIB::Multiply(const vekDIB& other, uint32_t transparentColour)
{
    if (other.m_width != m_width || other.m_height != m_height)
        return;
    const uint32_t key = ToPixel(transparentColour);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        uint32_t& pixel = m_pixels[i];
        const uint32_t by = other.m_pixels[i];
        if (ColourBytes(pixel) != key)
            pixel = MakePixel(Byte(pixel, 0) * Byte(by, 0) / 256, Byte(pixel, 8) * Byte(by, 8) / 256,
                Byte(pixel, 16) * Byte(by, 16) / 256, Byte(pixel, 24));
    }
}

void vekDIB::Colorize(uint32_t dark, uint32_t mid, uint32_t light, uint32_t transparentColour, int midLuminance)
{
    const uint32_t midPixel = ToPixel(mid);
    int m = midLuminance & 0xFF;
    if (m == 0)
        m = Luminance(Byte(midPixel, 0), Byte(midPixel, 8), Byte(midPixel, 16));
    const uint32_t darkPixel = ToPixel(dark);
    const uint32_t lightPixel = ToPixel(light);
    const uint32_t key = ToPixel(transparentColour);
    for (uint32_t& pixel : m_pixels)
        if (pixel != key)
            pixel = ColorizeOne(pixel, darkPixel, midPixel, lightPixel, m);
}

void vekDIB::MakeDisabled(uint32_t transparentColour)
{
    Colorize(platform::GetButtonShadowColor(), platform::GetButtonFaceColor(), 0xFFFFFFFFu, transparentColour, 0);
}

bool vekDIB::ResampleInto(vekDIB& destination, int width, int height) const
{
    if (!IsValid() || &destination == this || !destination.Create(width, height))
        return false;
    Resample(GetBits(), m_width, m_height, destination.GetBits(), width, height);
    return true;
}

bool vekDIB::Resize(const platform::Size& size, bool keepAspect)
{
    if (!IsValid())
        return false;
    if (size.height == m_height && (size.width == m_width || keepAspect))
        return false;
    const int64_t width = keepAspect ? int64_t(m_width) * size.height / m_height : size.width;
    if (!FitsImage(width, size.height))
        return false;
    vekDIB resized;
    if (!ResampleInto(resized, int(width), size.height))
        return false;
    CopyFrom(resized);
    return true;
}

int vekDIB::Luminance(int blue, int green, int red)
{
    return (blue * 28 + green * 151 + red * 77) >> 8;
}

uint32_t ColorizePixel(uint32_t pixel, uint32_t dark, uint32_t mid, uint32_t light)
{
    const uint32_t midPixel = ToPixel(mid);
    const int m = vekDIB::Luminance(Byte(midPixel, 0), Byte(midPixel, 8), Byte(midPixel, 16));
    return ColourBytes(ColorizeOne(pixel, ToPixel(dark), midPixel, ToPixel(light), m));
}

platform::Image CreateBitmapFromBits(int width, int height, const void* bits, int bitsPerPixel)
{
    if (bitsPerPixel > 65535)
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MAX);
    else if (bitsPerPixel < 0)
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MIN);
    if (bits == nullptr || !FitsImage(width, height))
        return platform::Image();
    const uint8_t* from = static_cast<const uint8_t*>(bits);
    if (bitsPerPixel == 32)
        return platform::Image::FromPixels(width, height, from, true, true);
    if (bitsPerPixel != 24)
        return platform::Image();
    const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(size_t(width) * size_t(height) * 4);
    } catch (const std::bad_alloc&) {
        return platform::Image();
    }
    uint8_t* to = pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = from + size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x, row += 3, to += 4) {
            to[0] = row[0];
            to[1] = row[1];
            to[2] = row[2];
            to[3] = 255;
        }
    }
    return platform::Image::FromPixels(width, height, pixels.data(), true, true);
}

platform::Image CreatePremultipliedBitmap(int width, int height, unsigned char* rgba)
{
    if (rgba != nullptr && FitsImage(width, height)) {
        unsigned char* pixel = rgba;
        for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i, pixel += 4) {
            std::swap(pixel[0], pixel[2]);
            for (int k = 0; k < 3; ++k)
                pixel[k] = static_cast<unsigned char>(pixel[k] * pixel[3] / 255);
        }
    }
    return CreateBitmapFromBits(width, height, rgba, 32);
}

platform::Image CreateBitmap24(int width, int height, unsigned char* pixels)
{
    if (pixels != nullptr && FitsImage(width, height)) {
        const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
        // Packed rows are never longer than the 4-byte rows they come from, so the packing
        // only writes where it has already read.
        const unsigned char* from = pixels;
        for (int y = 0; y < height; ++y) {
            unsigned char* to = pixels + size_t(y) * rowBytes;
            for (int x = 0; x < width; ++x, from += 4, to += 3)
                std::memmove(to, from, 3);
            std::memset(to, 0, rowBytes - size_t(width) * 3);
        }
    }
    return CreateBitmapFromBits(width, height, pixels, 24);
}
