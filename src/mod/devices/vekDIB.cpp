/*
 * Holds a picture in memory as 32-bit pixels 0xAARRGGBB, bottom row first, and recolours, tiles
 * and resizes it. Platform images hand over their rows top first, so SetBitmap and CopyToBitmap
 * turn the rows over on the way in and out. Colour arguments come as 0x00BBGGRR and pass through
 * PixelOf before they meet a pixel. Create and Destroy keep the size and the buffer in step, which
 * the pixel loops rely on. Resizing runs through ResampleInto to Resample, which shrinks, enlarges
 * or does one after the other. The free functions at the end build images from raw buffers and
 * load or save files.
 */
#include "vekDIB.h"

#include "vekCastError.h"

#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// A colour word 0x00BBGGRR as a pixel value 0x00RRGGBB.
uint32_t PixelOf(uint32_t colour)
{
    // The top byte of the result is 0, so a pixel has to lose its alpha by a mask before it can be
    // compared with it.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The weights add up to 256, so the shift by 8 brings white to exactly 255 and the result stays
// within 0 to 255.
int Luminance(uint32_t pixel)
{
    const int blue = static_cast<int>(pixel & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    return (blue * 28 + green * 151 + red * 77) >> 8;
}

// The shift picks the channel of a pixel value: 0 is blue, 8 green, 16 red.
int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Cuts off the fraction, so 99.8 gives 99. From 255 upwards the result is 255; a negative value is
// reported and becomes 0.
uint8_t ToByte(float value)
{
    if (value < 0.0f) {
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MIN);
        return 0;
    }
    return value < 255.0f ? static_cast<uint8_t>(value) : 255;
}

// How one step along the longer side is shared out: w0 belongs to the current pixel of the shorter
// side, w1 to the one after it. A w1 of -1 is no weight but a mark: move on to the next pixel
// without sharing.
struct Weight
{
    float w0;
    float w1;
};

// Lays the m pixels of the shorter side over the n of the longer one in whole numbers, b being how
// far the current short pixel is used up, out of n. Shrinking 5 to 2 gives w0 0.4, 0.4, 0.2, 0.4,
// 0.4 with w1 0.2 at the third step, so each output pixel gets weights adding up to 1. It needs m
// no greater than n.
std::vector<Weight> BuildWeights(int n, int m, bool shrink)
{
    std::vector<Weight> weights(static_cast<size_t>(n));
    int b = 0;
    for (int i = 0; i < n; ++i) {
        int c = m + b;
        Weight& w = weights[static_cast<size_t>(i)];
        // The step crosses a pixel border and is split. Shrinking divides by n, so that the shares
        // collected by one output pixel make 1; enlarging divides by m, so that the two shares of
        // one output pixel make 1.
        if (c > n) {
            const float x = static_cast<float>(shrink ? n : m);
            w.w0 = static_cast<float>(n - b) / x;
            c -= n;
            w.w1 = static_cast<float>(c) / x;
        } else {
            w.w0 = shrink ? static_cast<float>(m) / static_cast<float>(n) : 1.0f;
            w.w1 = 0.0f;
            // The step ends exactly on the border. Without the mark the callers would stay on the
            // used-up pixel, as w1 would be 0.
            if (c == n) {
                w.w1 = -1.0f;
                c = 0;
            }
        }
        b = c;
    }
    return weights;
}

// Pixels as 4 bytes each, rows of `width` pixels.
using Bytes = std::vector<uint8_t>;

// Area averaging: each source pixel is added to the one, two or four output pixels it covers, in
// proportion. Two pixels 100 and 200 shrunk to one give 100 * 0.5 + 200 * 0.5 = 150. All four
// bytes, alpha included, are treated alike.
void Shrink(const uint8_t* source, int w, int h, uint8_t* destination, int W, int H)
{
    const std::vector<Weight> columns = BuildWeights(w, W, true);
    const std::vector<Weight> rows = BuildWeights(h, H, true);
    // The one extra column gives the write to x + 1 room when x is the last column.
    std::vector<float> current(static_cast<size_t>(W + 1) * 4, 0.0f);
    std::vector<float> next(static_cast<size_t>(W + 1) * 4, 0.0f);
    int outRow = 0;
    for (int y = 0; y < h; ++y) {
        const Weight r = rows[static_cast<size_t>(y)];
        int x = 0;
        for (int sx = 0; sx < w; ++sx) {
            const Weight c = columns[static_cast<size_t>(sx)];
            const uint8_t* p = source + (static_cast<size_t>(y) * w + sx) * 4;
            for (int k = 0; k < 4; ++k) {
                const float v = p[k];
                current[static_cast<size_t>(x) * 4 + k] += v * c.w0 * r.w0;
                // Greater than zero is asked here, so the mark -1 adds nothing; the tests with
                // fabs further down let it move the position on.
                if (c.w1 > 0.0001f)
                    current[static_cast<size_t>(x + 1) * 4 + k] += v * c.w1 * r.w0;
                if (r.w1 > 0.0001f) {
                    next[static_cast<size_t>(x) * 4 + k] += v * c.w0 * r.w1;
                    if (c.w1 > 0.0001f)
                        next[static_cast<size_t>(x + 1) * 4 + k] += v * c.w1 * r.w1;
                }
            }
            if (std::fabs(c.w1) > 0.0001f && x < W - 1)
                ++x;
        }
        // The output row has received all its shares and can be written.
        if (std::fabs(r.w1) > 0.0001f && outRow < H) {
            uint8_t* out = destination + static_cast<size_t>(outRow) * W * 4;
            for (int i = 0; i < W * 4; ++i)
                out[i] = ToByte(current[static_cast<size_t>(i)]);
            ++outRow;
            // Clearing before the swap matters: the shares already collected for the following row
            // become current, and the cleared buffer takes its place as next.
            std::fill(current.begin(), current.end(), 0.0f);
            current.swap(next);
        }
    }
}

// Each output pixel takes the source pixel it lies in, or a blend of neighbours where it crosses a
// border. From 2 to 5 pixels, the first two copy the left one, the third is half of each, the last
// two copy the right one.
void Enlarge(const uint8_t* source, int w, int h, uint8_t* destination, int W, int H)
{
    const std::vector<Weight> columns = BuildWeights(W, w, false);
    const std::vector<Weight> rows = BuildWeights(H, h, false);
    int sy = 0;
    for (int y = 0; y < H; ++y) {
        const Weight r = rows[static_cast<size_t>(y)];
        // At the last row and column the neighbour is the pixel itself, which keeps the reads
        // inside the source.
        const int below = std::min(sy + 1, h - 1);
        int sx = 0;
        for (int x = 0; x < W; ++x) {
            const Weight c = columns[static_cast<size_t>(x)];
            const int right = std::min(sx + 1, w - 1);
            const uint8_t* s = source + (static_cast<size_t>(sy) * w + sx) * 4;
            const uint8_t* sr = source + (static_cast<size_t>(sy) * w + right) * 4;
            const uint8_t* sb = source + (static_cast<size_t>(below) * w + sx) * 4;
            const uint8_t* sbr = source + (static_cast<size_t>(below) * w + right) * 4;
            uint8_t* out = destination + (static_cast<size_t>(y) * W + x) * 4;
            for (int k = 0; k < 4; ++k) {
                float v = s[k] * c.w0 * r.w0;
                if (c.w1 > 0.0001f)
                    v += sr[k] * c.w1 * r.w0;
                if (r.w1 > 0.0001f) {
                    v += sb[k] * c.w0 * r.w1;
                    if (c.w1 > 0.0001f)
                        v += sbr[k] * c.w1 * r.w1;
                }
                out[k] = ToByte(v);
            }
            if (std::fabs(c.w1) > 0.0001f && sx < w - 1)
                ++sx;
        }
        if (std::fabs(r.w1) > 0.0001f && sy < h - 1)
            ++sy;
    }
}

// Both buffers hold 4 bytes per pixel without row padding, and they must not overlap.
void Resample(const uint8_t* source, int w, int h, uint8_t* destination, int W, int H)
{
    if (W == w && H == h) {
        std::memcpy(destination, source, static_cast<size_t>(w) * h * 4);
        return;
    }
    if (W <= w && H <= h) {
        Shrink(source, w, h, destination, W, H);
    } else if (W >= w && H >= h) {
        Enlarge(source, w, h, destination, W, H);
    } else if (W < w) {
        // One side shrinks while the other grows, and each routine handles one direction only.
        // Shrinking first keeps the middle picture small: 100 x 50 to 40 x 80 goes through 40 x
        // 50.
        Bytes temporary(static_cast<size_t>(W) * h * 4);
        Shrink(source, w, h, temporary.data(), W, h);
        Enlarge(temporary.data(), W, h, destination, W, H);
    } else {
        Bytes temporary(static_cast<size_t>(w) * H * 4);
        Shrink(source, w, h, temporary.data(), w, H);
        Enlarge(temporary.data(), w, H, destination, W, H);
    }
}

} // namespace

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

// Copying from an invalid DIB empties this one, so no old picture remains.
void vekDIB::CopyFrom(const vekDIB& other)
{
    if (!other.IsValid()) {
        Destroy();
        return;
    }
    m_width = other.m_width;
    m_height = other.m_height;
    m_pixels = other.m_pixels;
}

// Gives a picture of zero pixels. The old one is dropped before the size is checked, so a refused
// size leaves the DIB empty.
bool vekDIB::Create(int width, int height, const platform::Window*)
{
    Destroy();
    // The product is taken in long long, as two large int sizes could overflow before the
    // comparison.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > platform::Image::MaxPixels)
        return false;
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    m_width = width;
    m_height = height;
    return true;
}

void vekDIB::Destroy()
{
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    std::vector<uint32_t>().swap(m_pixels);
    m_width = 0;
    m_height = 0;
}

vekBitmap vekDIB::Detach()
{
    if (!IsValid())
        return nullptr;
    auto bitmap = std::make_unique<platform::Image>();
    // The copy has to come before Destroy, which drops the pixels it reads.
    CopyToBitmap(*bitmap);
    Destroy();
    return bitmap;
}

// Here y counts from the top, although the rows are stored from the bottom: with a height of 10, y
// = 0 reads stored row 9. Outside the picture the answer is 0.
uint32_t vekDIB::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<size_t>(m_height - 1 - y) * m_width + x];
}

bool vekDIB::SetBitmap(const platform::Image& bitmap)
{
    // A null image leaves the present picture alone, while an image too large for Create leaves
    // the DIB empty.
    if (bitmap.IsNull() || !Create(bitmap.GetWidth(), bitmap.GetHeight()))
        return false;
    std::vector<uint32_t> topDown(m_pixels.size());
    bitmap.GetPixels(topDown.data());
    const bool alpha = bitmap.HasAlpha();
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* source = topDown.data() + static_cast<size_t>(y) * m_width;
        uint32_t* target = m_pixels.data() + static_cast<size_t>(m_height - 1 - y) * m_width;
        // Without an alpha channel the top byte is set to 0, whatever GetPixels put there.
        for (int x = 0; x < m_width; ++x)
            target[x] = alpha ? source[x] : (source[x] & 0xFFFFFF);
    }
    return true;
}

bool vekDIB::CopyToBitmap(platform::Image& bitmap) const
{
    if (!IsValid())
        return false;
    // An image that already has content is replaced only when its size matches; a null one takes
    // any size.
    if (!bitmap.IsNull() && (bitmap.GetWidth() != m_width || bitmap.GetHeight() != m_height))
        return false;
    std::vector<uint32_t> topDown(m_pixels.size());
    for (int y = 0; y < m_height; ++y)
        std::copy_n(m_pixels.data() + static_cast<size_t>(m_height - 1 - y) * m_width, m_width,
                    topDown.data() + static_cast<size_t>(y) * m_width);
    bitmap = platform::Image::FromPixels(m_width, m_height, topDown.data(), true);
    return true;
}

void vekDIB::Draw(platform::DeviceContext& dc, int x, int y) const
{
    platform::Image bitmap;
    if (CopyToBitmap(bitmap))
        dc.DrawImage(x, y, bitmap, true);
}

void vekDIB::Tile(const vekDIB& tile)
{
    // A tile wider than the picture would make n zero, and the next division would fail.
    if (!IsValid() || !tile.IsValid() || tile.m_width > m_width)
        return;
    const int n = m_width / tile.m_width;
    const int copyWidth = m_width / n;
    const uint32_t key = PixelOf(KEY_COLOUR);
    for (int i = 0; i < n; ++i) {
        const int left = i * tile.m_width;
        for (int y = 0; y < m_height; ++y) {
            // The tile is stretched or squeezed to the full height by picking the nearest earlier
            // row: with 10 tile rows on 40, y = 25 reads row 6.
            const int sy = y * tile.m_height / m_height;
            for (int x = 0; x < copyWidth && left + x < m_width; ++x) {
                const uint32_t p = tile.GetPixel(x * tile.m_width / copyWidth, sy);
                // Tile pixels in the key colour are holes and leave what is already there.
                if ((p & 0xFFFFFF) != key)
                    m_pixels[static_cast<size_t>(m_height - 1 - y) * m_width + left + x] = p;
            }
        }
    }
}

uint32_t vekDIB::GetTopLeftColour(uint32_t defaultColour) const
{
    if (!IsValid())
        return defaultColour;
    return PixelOf(GetPixel(0, 0) & 0xFFFFFF);   // the exchange works both ways
}

bool vekDIB::LoadFileMasked(const vekString& path, uint32_t colour)
{
    // When the file cannot be loaded, SetBitmap is not reached and the old picture stays.
    vekBitmap bitmap = LoadImageFile(path);
    if (!bitmap || !SetBitmap(*bitmap))
        return false;
    ReplaceColour(KEY_COLOUR, colour);
    return true;
}

// The new colour comes first, the old one second. Pixels are matched without regard to alpha, and
// those replaced get a top byte of 0.
void vekDIB::ChangeColour(uint32_t newColour, uint32_t oldColour)
{
    const uint32_t from = PixelOf(oldColour);
    const uint32_t to = PixelOf(newColour);
    for (uint32_t& p : m_pixels) {
        if ((p & 0xFFFFFF) == from)
            p = to;
    }
}

// Sets the alpha of the whole picture: matching pixels become 0 in every channel, as premultiplied
// alpha wants, and the others become fully opaque, losing any alpha they had.
void vekDIB::SetTransparentColour(uint32_t colour)
{
    const uint32_t key = PixelOf(colour);
    for (uint32_t& p : m_pixels)
        p = (p & 0xFFFFFF) == key ? 0u : (p | 0xFF000000u);
}

void vekDIB::Fill(uint32_t colour)
{
    std::fill(m_pixels.begin(), m_pixels.end(), PixelOf(colour));
}

// Scales each channel by that of the colour and keeps alpha: 200 with a tint of 128 gives 200 *
// 128 / 256 = 100. Dividing by 256 makes even a white tint darken slightly, 255 to 254.
void vekDIB::Tint(uint32_t colour, uint32_t transparent)
{
    const uint32_t key = PixelOf(transparent);
    const uint32_t c = PixelOf(colour);
    for (uint32_t& p : m_pixels) {
        if ((p & 0xFFFFFF) == key)
            continue;
        uint32_t result = p & 0xFF000000u;
        for (int shift : {0, 8, 16})
            result |= static_cast<uint32_t>(Channel(p, shift) * Channel(c, shift) / 256) << shift;
        p = result;
    }
}

void vekDIB::Multiply(const vekDIB& other, uint32_t transparent)
{
    // The loop uses one index for both buffers, so the sizes must be equal; otherwise nothing is
    // changed.
    if (other.m_width != m_width || other.m_height != m_height)
        return;
    const uint32_t key = PixelOf(transparent);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        uint32_t& p = m_pixels[i];
        if ((p & 0xFFFFFF) == key)
            continue;
        const uint32_t c = other.m_pixels[i];
        uint32_t result = p & 0xFF000000u;
        for (int shift : {0, 8, 16})
            result |= static_cast<uint32_t>(Channel(p, shift) * Channel(c, shift) / 256) << shift;
        p = result;
    }
}

namespace {

// Maps brightness onto a ramp from dark through mid, reached at luminance m, towards light, and
// keeps alpha. With channel values 0, 128, 255 and m = 128, luminance 64 gives 64 and 192 gives
// 128 + 64 * 127 / 128 = 191. The caller must pass m of at least 1, as the lower half divides by
// it.
uint32_t ColorizeOne(uint32_t p, uint32_t dark, uint32_t mid, uint32_t light, int m)
{
    // The length of the upper half of the ramp; a byte of 0 is taken as 256, so the division below
    // cannot be by zero.
    const int k = static_cast<uint8_t>(256 - m) == 0 ? 256 : static_cast<uint8_t>(256 - m);
    const int l = Luminance(p);
    uint32_t result = p & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        int value;
        if (l < m)
            value = Channel(dark, shift) + l * (Channel(mid, shift) - Channel(dark, shift)) / m;
        else
            value = Channel(mid, shift) + static_cast<uint8_t>(l - m) * (Channel(light, shift) - Channel(mid, shift)) / k;
        result |= static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift;
    }
    return result;
}

} // namespace

void vekDIB::Colorize(uint32_t dark, uint32_t mid, uint32_t light, uint32_t transparent, int midLuminance)
{
    const uint32_t darkPixel = PixelOf(dark);
    const uint32_t midPixel = PixelOf(mid);
    const uint32_t lightPixel = PixelOf(light & 0xFFFFFF);
    // A midLuminance of 0 means that the mid colour's own brightness is the turning point, so a
    // pixel as bright as mid becomes mid.
    int m = midLuminance != 0 ? midLuminance : Luminance(midPixel);
    // A black mid colour has luminance 0, which ColorizeOne could not divide by.
    if (m <= 0)
        m = 1;
    const uint32_t key = PixelOf(transparent);
    for (uint32_t& p : m_pixels) {
        if (p != key)
            p = ColorizeOne(p, darkPixel, midPixel, lightPixel, m);
    }
}

// Greys the picture in the desktop's button colours: black turns into the shadow colour, a pixel
// as bright as the button face into the face colour, and brighter ones move towards white.
void vekDIB::MakeDisabled(uint32_t transparent)
{
    Colorize(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow),
             platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace), 0xFFFFFF, transparent, 0);
}

// Does for one pixel value what Colorize does with a midLuminance of 0, but without a transparent
// colour. The pixel is 0xAARRGGBB, the three colours 0x00BBGGRR.
uint32_t vekDIB::ColorizePixel(uint32_t pixel, uint32_t dark, uint32_t mid, uint32_t light)
{
    const uint32_t midPixel = PixelOf(mid);
    const int m = std::max(1, Luminance(midPixel));
    return ColorizeOne(pixel, PixelOf(dark), midPixel, PixelOf(light & 0xFFFFFF), m);
}

// The destination must be another object, as Create clears its pixels before the source is read.
// Both store their rows in the same order, so no turning over is needed.
void vekDIB::ResampleInto(vekDIB& destination, int width, int height) const
{
    if (!IsValid() || !destination.Create(width, height))
        return;
    Resample(reinterpret_cast<const uint8_t*>(m_pixels.data()), m_width, m_height,
             reinterpret_cast<uint8_t*>(destination.m_pixels.data()), width, height);
}

// With keepAspect the width argument is ignored and follows from the height: 200 x 100 at height
// 50 becomes 100 wide. False also means that the size was already right, not just that resizing
// failed.
bool vekDIB::Resize(int width, int height, bool keepAspect)
{
    if (!IsValid() || height <= 0 || (height == m_height && (width == m_width || keepAspect)))
        return false;
    const int newWidth = keepAspect ? static_cast<int>(static_cast<long long>(m_width) * height / m_height) : width;
    // A narrow picture can round down to nothing: 3 x 100 at height 20 gives 60 / 100 = 0.
    if (newWidth <= 0)
        return false;
    // Working in a second DIB keeps the present picture whole if the new size is refused.
    vekDIB resized;
    ResampleInto(resized, newWidth, height);
    if (!resized.IsValid())
        return false;
    CopyFrom(resized);
    return true;
}

// Expects rows bottom first and bytes in the order blue, green, red and, at 32 bits, alpha. Other
// depths give null; those outside 0 to 65535 are also reported.
vekBitmap CreateBitmapFromBits(int width, int height, const void* bits, int bitsPerPixel)
{
    if (bitsPerPixel > 65535)
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MAX);
    else if (bitsPerPixel < 0)
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MIN);
    if (bits == nullptr || width <= 0 || height <= 0 || (bitsPerPixel != 32 && bitsPerPixel != 24)
        || static_cast<long long>(width) * height > platform::Image::MaxPixels)
        return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(bits);
    // Rows of 24 bits are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes of pixels
    // and a stride of 16.
    const size_t stride = bitsPerPixel == 32 ? static_cast<size_t>(width) * 4 : (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<uint32_t> topDown(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bytes + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * (bitsPerPixel / 8);
            const uint32_t alpha = bitsPerPixel == 32 ? p[3] : 255u;
            topDown[static_cast<size_t>(y) * width + x] = alpha << 24 | static_cast<uint32_t>(p[2]) << 16
                | static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
    }
    auto bitmap = std::make_unique<platform::Image>(platform::Image::FromPixels(width, height, topDown.data(), bitsPerPixel == 32));
    if (bitmap->IsNull())
        return nullptr;
    return bitmap;
}

// Works in the caller's buffer, which must be writable and hold width * height * 4 bytes, bottom
// row first. It is left changed, so a second call with it would exchange and multiply again.
vekBitmap CreatePremultipliedBitmap(int width, int height, uint8_t* rgba)
{
    if (rgba == nullptr || width <= 0 || height <= 0)
        return nullptr;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = rgba + i * 4;
        // Red and blue change places because CreateBitmapFromBits reads blue first. Each colour is
        // then scaled by alpha: 200 at alpha 128 gives 25600 / 255 = 100.
        std::swap(p[0], p[2]);
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<uint8_t>(p[k] * p[3] / 255);
    }
    return CreateBitmapFromBits(width, height, rgba, 32);
}

// Packs 4-byte pixels into padded 24-bit rows within the caller's buffer, dropping the fourth
// byte; the buffer's old content is lost.
vekBitmap CreateBitmap24(int width, int height, uint8_t* pixels)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return nullptr;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    uint8_t* out = pixels;
    for (int y = 0; y < height; ++y) {
        uint8_t* rowStart = out;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
            // Packing moves bytes forward only, so nothing is overwritten before it is read.
            std::memmove(out, p, 3);
            out += 3;
        }
        // The padding cannot reach unread pixels, as a padded row is never longer than its source
        // row: at width 5, 16 bytes against 20.
        while (static_cast<size_t>(out - rowStart) < stride)
            *out++ = 0;
    }
    return CreateBitmapFromBits(width, height, pixels, 24);
}

// Null when the file cannot be loaded; otherwise the caller owns the image.
vekBitmap LoadImageFile(const vekString& path)
{
    auto bitmap = std::make_unique<platform::Image>();
    if (!bitmap->Load(path.GetString()))
        return nullptr;
    return bitmap;
}

// The file's extension chooses the format, ignoring case; without a known one the file is written
// as BMP.
bool SaveImageFile(const platform::Image* bitmap, const vekString& path)
{
    if (bitmap == nullptr || bitmap->IsNull())
        return false;
    const char* dot = std::strrchr(path.GetString(), '.');
    const char* slash = std::strrchr(path.GetString(), '/');
    // A dot before the last slash belongs to a folder name: "a.png/logo" has no extension.
    const vekString extension = dot != nullptr && (slash == nullptr || dot > slash) ? vekString(dot + 1) : vekString();
    platform::Image::Format format = platform::Image::Format::BMP;
    if (strcasecmp(extension.GetString(), "png") == 0)
        format = platform::Image::Format::PNG;
    else if (strcasecmp(extension.GetString(), "jpg") == 0 || strcasecmp(extension.GetString(), "jpeg") == 0)
        format = platform::Image::Format::JPEG;
    return bitmap->Save(path.GetString(), format);
}
