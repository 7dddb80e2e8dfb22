/*
 * Keeps each picture as a QImage inside Image's private Data and does all loading, saving and
 * pixel work on it. Load passes a file through CheckBitmapFile, then a size check by QImageReader,
 * then decoding, and brings the result to one of two 32-bit formats. The pixel loops here read and
 * write rows as 32-bit words, so they depend on such a format. NativeImage hands the QImage itself
 * to other code through ImageAccess.
 */
#include "plImage.h"

#include "plQtBridge.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>

namespace platform {

namespace {

uint32_t ReadLittle32(const unsigned char* bytes)
{
    // Each byte is widened before its shift, so a high top byte cannot overflow a signed int, and
    // the result does not depend on the machine's byte order.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint32_t ReadLittle16(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

// Answers false so that a caller can give the reason and fail in one return statement.
bool Refuse(std::string* error, const std::string& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

// Qt's bitmap decoder takes a file that ends early as a whole picture with the missing rows
// left empty, so the file's length is checked against the rows its header states first.
// Compressed bitmaps have no stated length; their decoder stops at the end of the data.
// Files that are no bitmap files pass unchecked. A name that opens no file is refused here:
// that very file or none, for Qt's reader would try the name with the suffix of every picture
// format it knows, loading every image-format plug-in to learn them (at start-up, for an icon
// that is not there).
bool CheckBitmapFile(const QString& path, std::string* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(error, "the file cannot be opened");
    const int64_t fileSize = file.size();
    unsigned char header[54] = {};
    const int64_t got = file.read(reinterpret_cast<char*>(header), sizeof(header));
    // A failed or empty read lands here too and is left for Qt's reader to judge.
    if (got < 2 || header[0] != 'B' || header[1] != 'M')
        return true;
    // 26 bytes are the 14 before the info header plus its shortest form of 12; the last field read
    // there ends at byte 25.
    if (got < 26)
        return Refuse(error, "the bitmap file ends inside its header");
    const uint32_t pixelOffset = ReadLittle32(header + 10);
    const uint32_t infoSize = ReadLittle32(header + 14);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    if (infoSize == 12) {
        width = ReadLittle16(header + 18);
        height = ReadLittle16(header + 20);
        bitsPerPixel = ReadLittle16(header + 24);
    } else if (infoSize >= 40 && got == 54) {
        // The casts keep the sign: a height of -100 would otherwise read as 4294967196 and the
        // flip below would never happen.
        width = static_cast<int32_t>(ReadLittle32(header + 18));
        height = static_cast<int32_t>(ReadLittle32(header + 22));
        bitsPerPixel = ReadLittle16(header + 28);
        compression = ReadLittle32(header + 30);
    } else {
        return Refuse(error, "the bitmap file's header is damaged or ends early");
    }
    if (height < 0)
        height = -height;   // rows stored from the top
    if (width <= 0 || height == 0 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return Refuse(error, "the bitmap file's header states no valid picture size");
    // Both factors are 64-bit values of at most 2^31, so the product cannot overflow.
    if (width * height > Image::MaxPixels)
        return Refuse(error, "the bitmap file states a picture of " + std::to_string(width) + " x "
            + std::to_string(height) + " pixels, more than can be loaded");
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (uncompressed) {
        // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) /
        // 32 = 3 groups, 12 bytes. Two such rows after an offset of 54 need 78 bytes. A longer
        // file passes.
        const int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        const int64_t needed = int64_t(pixelOffset) + rowBytes * height;
        if (needed > fileSize)
            return Refuse(error, "the bitmap file is truncated: its header states " + std::to_string(needed)
                + " bytes, the file has " + std::to_string(fileSize));
    }
    return true;
}

} // namespace

struct Image::Data
{
    QImage image;
};

struct ImageAccess
{
    // The constness of an Image does not reach through its pointer, so this gives a writable
    // QImage even for a const Image; the const NativeImage puts the const back.
    static QImage& Get(const Image& image) { return image.m_data->image; }
};

QImage& NativeImage(Image& image)
{
    return ImageAccess::Get(image);
}

const QImage& NativeImage(const Image& image)
{
    return ImageAccess::Get(image);
}

Image::Image()
    : m_data(std::make_unique<Data>())
{
}

Image::Image(int width, int height, uint32_t fill)
    : m_data(std::make_unique<Data>())
{
    if (width > 0 && height > 0) {
        // A new QImage has undefined pixels, so the fill must follow at once.
        m_data->image = QImage(width, height, QImage::Format_RGB32);
        Fill(fill);
    }
}

// The copy gets its own Data, but QImage shares the pixels until one side writes. As no move is
// declared, moving copies as well, and m_data is never null.
Image::Image(const Image& other)
    : m_data(std::make_unique<Data>(*other.m_data))
{
}

Image& Image::operator=(const Image& other)
{
    if (this != &other)
        *m_data = *other.m_data;
    return *this;
}

// Defined here because the unique_ptr can only delete Data where the type is complete.
Image::~Image() = default;

bool Image::IsNull() const
{
    return m_data->image.isNull();
}

int Image::GetWidth() const
{
    return m_data->image.width();
}

int Image::GetHeight() const
{
    return m_data->image.height();
}

bool Image::Load(const std::string& path, std::string* error)
{
    // Cleared first, so every refusal below leaves the picture null.
    m_data->image = QImage();
    if (path.empty())
        return Refuse(error, "no file name");
    if (!CheckBitmapFile(ToQString(path), error))
        return false;
    QImageReader reader(ToQString(path));
    const QSize size = reader.size();
    // Not every format can tell its size before decoding; an invalid size passes here and the
    // decoded picture is measured again below.
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > MaxPixels)
        return Refuse(error, "the file states a picture larger than can be loaded");
    QImage loaded;
    if (!reader.read(&loaded) || loaded.isNull()
        || static_cast<long long>(loaded.width()) * loaded.height() > MaxPixels)
        return Refuse(error, "the picture cannot be decoded: " + FromQString(reader.errorString()));
    // Palette and other formats become 32-bit words here, which the row loops need.
    m_data->image = loaded.convertToFormat(loaded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return true;
}

bool Image::Save(const std::string& path, Format format) const
{
    if (IsNull() || path.empty())
        return false;
    const char* name = format == Format::PNG ? "PNG" : format == Format::JPEG ? "JPEG" : "BMP";
    return m_data->image.save(ToQString(path), name);
}

Image Image::FromPixels(int width, int height, const uint32_t* pixels, bool alpha)
{
    Image image;
    if (width <= 0 || height <= 0 || pixels == nullptr || static_cast<long long>(width) * height > MaxPixels)
        return image;
    QImage made(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(made.scanLine(y));
        // The source rows lie directly one after another, while the picture's own rows are found
        // through scanLine.
        const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        // Without transparency the top byte is forced on: 0x00123456 is stored as 0xFF123456.
        for (int x = 0; x < width; ++x)
            line[x] = alpha ? source[x] : (source[x] | 0xFF000000u);
    }
    image.m_data->image = made;
    return image;
}

// The caller's buffer must hold width times height words; a null picture writes nothing.
void Image::GetPixels(uint32_t* pixels) const
{
    const QImage image = m_data->image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(line, line + image.width(), pixels + static_cast<size_t>(y) * static_cast<size_t>(image.width()));
    }
}

bool Image::Save(const std::string& path) const
{
    if (IsNull() || path.empty())
        return false;
    QString name = ToQString(path);
    // Lower case lets "Photo.JPG" choose JPEG.
    QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    const char* format = "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "JPEG";
    else if (suffix == QLatin1String("bmp"))
        format = "BMP";
    return m_data->image.save(name, format);
}

uint32_t Image::GetPixel(int x, int y) const
{
    if (!m_data->image.valid(x, y))
        return 0;
    return FromQColor(m_data->image.pixelColor(x, y));
}

void Image::SetPixel(int x, int y, uint32_t color)
{
    if (!m_data->image.valid(x, y))
        return;
    QColor value = ToQColor(color);
    // Only the colour changes; the pixel keeps the alpha it had.
    value.setAlpha(m_data->image.pixelColor(x, y).alpha());
    m_data->image.setPixelColor(x, y, value);
}

bool Image::HasAlpha() const
{
    return m_data->image.hasAlphaChannel();
}

void Image::MakeTransparent(uint32_t key)
{
    QImage& image = m_data->image;
    if (image.isNull())
        return;
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = ToQColor(key).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Alpha is ignored in the comparison and overwritten in both cases, so a second call with
        // another key makes the first key's pixels opaque again. A matching pixel keeps its colour
        // bits: 0xFFFF00FF becomes 0x00FF00FF.
        for (int x = 0; x < image.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == keyRgb ? (line[x] & 0xFFFFFF) : (line[x] | 0xFF000000u);
    }
}

int Image::GetAlpha(int x, int y) const
{
    if (!m_data->image.valid(x, y))
        return 0;
    return m_data->image.hasAlphaChannel() ? qAlpha(m_data->image.pixel(x, y)) : 255;
}

void Image::SetAlpha(int x, int y, int alpha)
{
    QImage& image = m_data->image;
    if (!image.valid(x, y))
        return;
    // The first call on an opaque picture gives it an alpha channel, with the other pixels staying
    // at 255.
    if (!image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32);
    QRgb pixel = image.pixel(x, y);
    // Unclamped, an alpha of 300 would be cut to its low byte, 44, instead of 255.
    image.setPixel(x, y, qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), std::clamp(alpha, 0, 255)));
}

void Image::Fill(uint32_t color)
{
    if (!IsNull())
        m_data->image.fill(ToQColor(color));
}

} // namespace platform
