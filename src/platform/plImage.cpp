#include "plImage.h"

#include "plQtBridge.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace platform {

namespace {

uint32_t ReadLittle32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint32_t ReadLittle16(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

bool Refuse(std::string* error, const std::string& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

// Qt's bitmap decoder takes a file that ends early as a whole picture with the missing rows
// left empty, so the file's length is checked against the rows its header states first.
// Compressed bitmaps have no stated length; their decoder stops at the end of the data.
// Files that are no bitmap files pass unchecked.
bool CheckBitmapFile(const QString& path, std::string* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const int64_t fileSize = file.size();
    unsigned char header[54] = {};
    const int64_t got = file.read(reinterpret_cast<char*>(header), sizeof(header));
    if (got < 2 || header[0] != 'B' || header[1] != 'M')
        return true;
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
    if (width * height > Image::MaxPixels)
        return Refuse(error, "the bitmap file states a picture of " + std::to_string(width) + " x "
            + std::to_string(height) + " pixels, more than can be loaded");
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (uncompressed) {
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
        m_data->image = QImage(width, height, QImage::Format_RGB32);
        Fill(fill);
    }
}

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
    m_data->image = QImage();
    if (path.empty())
        return Refuse(error, "no file name");
    const QString name = ToQString(path);
    if (!QFile::exists(name))
        return Refuse(error, "the file does not exist");
    if (!CheckBitmapFile(name, error))
        return false;
    QImageReader reader(name);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return Refuse(error, "the file is no picture of a format that can be read");
    const QSize stated = reader.size();
    if (stated.isValid() && int64_t(stated.width()) * stated.height() > MaxPixels)
        return Refuse(error, "the file states a picture of " + std::to_string(stated.width()) + " x "
            + std::to_string(stated.height()) + " pixels, more than can be loaded");
    QImage loaded;
    if (!reader.read(&loaded) || loaded.isNull())
        return Refuse(error, "the picture cannot be decoded: " + FromQString(reader.errorString()));
    m_data->image = loaded.convertToFormat(loaded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return true;
}

bool Image::Save(const std::string& path) const
{
    if (IsNull() || path.empty())
        return false;
    QString name = ToQString(path);
    QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    const char* format = "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "JPEG";
    else if (suffix == QLatin1String("bmp"))
        format = "BMP";
    return m_data->image.save(name, format);
}

bool Image::SaveAs(const std::string& path, FileFormat format) const
{
    if (IsNull() || path.empty())
        return false;
    const char* name = format == FormatJpeg ? "JPEG" : format == FormatBmp ? "BMP" : "PNG";
    return m_data->image.save(ToQString(path), name);
}

Image Image::FromPixels(int width, int height, const uint8_t* bgra, bool bottomUp, bool alpha)
{
    Image made;
    if (bgra == nullptr || width <= 0 || height <= 0 || int64_t(width) * height > MaxPixels)
        return made;
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return made;
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = bgra + rowBytes * size_t(bottomUp ? height - 1 - y : y);
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, from += 4)
            to[x] = qRgba(from[2], from[1], from[0], alpha ? from[3] : 255);
    }
    made.m_data->image = std::move(image);
    return made;
}

bool Image::ReadPixels(uint8_t* bgra, bool bottomUp) const
{
    if (IsNull() || bgra == nullptr)
        return false;
    const QImage& own = m_data->image;
    const QImage image = own.format() == QImage::Format_ARGB32 || own.format() == QImage::Format_RGB32
        ? own
        : own.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const bool opaque = image.format() == QImage::Format_RGB32;
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        uint8_t* to = bgra + rowBytes * size_t(bottomUp ? height - 1 - y : y);
        const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x, to += 4) {
            to[0] = uint8_t(qBlue(from[x]));
            to[1] = uint8_t(qGreen(from[x]));
            to[2] = uint8_t(qRed(from[x]));
            to[3] = uint8_t(opaque ? 255 : qAlpha(from[x]));
        }
    }
    return true;
}

uint32_t Image::GetPixel(int x, int y) const
{
    if (!m_data->image.valid(x, y))
        return 0;
    return FromQColor(m_data->image.pixelColor(x, y));
}

void Image::SetPixel(int x, int y, uint32_t color)
{
    if (m_data->image.valid(x, y))
        m_data->image.setPixelColor(x, y, ToQColor(color));
}

void Image::Fill(uint32_t color)
{
    if (!IsNull())
        m_data->image.fill(ToQColor(color));
}

} // namespace platform
