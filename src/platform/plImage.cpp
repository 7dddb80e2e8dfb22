#include "plImage.h"

#include "plQtBridge.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace platform {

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

bool Image::Load(const std::string& path)
{
    QImage loaded;
    if (path.empty() || !loaded.load(ToQString(path))) {
        m_data->image = QImage();
        return false;
    }
    m_data->image = loaded.convertToFormat(QImage::Format_RGB32);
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
