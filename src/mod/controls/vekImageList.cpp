/*
 * Turns bitmaps into equally sized images for controls to draw. A picture is loaded with the mask
 * colour, recoloured if a look is asked for, fitted to the image size, cut into cells from left to
 * right and stored as platform images. Adding is the same operation as replacing at the position
 * just past the end, so both take one path.
 */
#include "vekImageList.h"

#include "vekWndUtils.h"

#include "plDesktop.h"

#include <algorithm>

vekImageList::vekImageList(platform::Window* owner, int width, uint32_t mask, int height)
    : m_width(width), m_height(height < 0 ? width : height), m_owner(owner), m_mask(mask)
{
}

vekImageList::~vekImageList() = default;

bool vekImageList::Create(int width, int height)
{
    // A width of 0 or less keeps the old size and ignores the height too; the list is emptied
    // either way.
    if (width > 0) {
        m_width = width;
        m_height = height < 0 ? width : height;
    }
    m_images.clear();
    m_images.reserve(16);
    return true;
}

// Without strip the picture is stretched to exactly one cell, whatever its proportions. With strip
// the height sets the scale: 100 by 20 pixels in a list of 16 by 16 becomes 100 * 16 / 20 = 80
// wide, which is 5 images. The product is formed in long long so that a wide picture cannot
// overflow it.
vekDIB vekImageList::Fit(const vekDIB& picture, bool strip) const
{
    vekDIB fitted;
    if (!picture.IsValid() || m_width <= 0 || m_height <= 0)
        return fitted;
    if (strip) {
        if (picture.GetHeight() == m_height) {
            fitted = picture;
        } else {
            const long long width = static_cast<long long>(picture.GetWidth()) * m_height / picture.GetHeight();
            picture.ResampleInto(fitted, static_cast<int>(std::max<long long>(1, width)), m_height);
        }
    } else if (picture.GetWidth() == m_width && picture.GetHeight() == m_height) {
        fitted = picture;
    } else {
        picture.ResampleInto(fitted, m_width, m_height);
    }
    return fitted;
}

int vekImageList::CountImages(const vekDIB& fitted) const
{
    // The division drops an incomplete last cell: 70 pixels at a width of 16 give 4 images, and
    // the last 6 columns are not used.
    return fitted.IsValid() && m_width > 0 ? std::max(1, fitted.GetWidth() / m_width) : 0;
}

bool vekImageList::AddImage(const vekDIB& picture, bool strip)
{
    return ReplaceImage(GetImageCount(), picture, strip);
}

bool vekImageList::ReplaceImage(int index, const vekDIB& picture, bool strip)
{
    // An index equal to the count is allowed, since AddImage appends through it; a larger one
    // would leave a gap.
    if (index < 0 || index > GetImageCount())
        return false;
    const vekDIB fitted = Fit(picture, strip);
    const int count = CountImages(fitted);
    if (count == 0)
        return false;
    platform::Image whole;
    if (!fitted.CopyToBitmap(whole))
        return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(whole.GetWidth()) * whole.GetHeight());
    whole.GetPixels(pixels.data());
    for (int n = 0; n < count; ++n) {
        std::vector<uint32_t> part(static_cast<size_t>(m_width) * m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                part[static_cast<size_t>(y) * m_width + x] = pixels[static_cast<size_t>(y) * whole.GetWidth() + n * m_width + x];
        platform::Image image = platform::Image::FromPixels(m_width, m_height, part.data(), true);
        // A strip may run past the end: 3 images put at index 4 of a list of 5 replace one and
        // append two.
        const size_t slot = static_cast<size_t>(index + n);
        if (slot < m_images.size())
            m_images[slot] = image;
        else
            m_images.push_back(image);
    }
    return true;
}

bool vekImageList::LoadResource(const vekString& path, vekDIB& picture) const
{
    return !path.IsEmpty() && picture.LoadFileMasked(path, m_mask);
}

namespace {

void ApplyLook(vekDIB& picture, int look, uint32_t mask)
{
    if (look == vekImageList::LOOK_DISABLED)
        picture.Colorize(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow),
                         platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace), 0xFFFFFF, mask, 0);
    else if (look == vekImageList::LOOK_BLUE)
        picture.Colorize(5242880, 11141120, 16777215, mask, 0);
}

} // namespace

bool vekImageList::AddFromResourceName(const vekString& name, int look, bool strip)
{
    vekDIB picture;
    if (!LoadResource(FindBitmapResource(name), picture))
        return false;
    ApplyLook(picture, look, m_mask);
    return AddImage(picture, strip);
}

bool vekImageList::AddFromResourceId(int id, int look, bool strip)
{
    vekDIB picture;
    if (!LoadResource(FindBitmapResource(id), picture))
        return false;
    ApplyLook(picture, look, m_mask);
    return AddImage(picture, strip);
}

void vekImageList::Reset()
{
    m_images.clear();
}

// The mask colour and the owner stay this list's own, so pictures added later are still masked
// with its own colour.
void vekImageList::CopyFromImages(const vekImageList& other)
{
    m_images = other.m_images;
    m_width = other.m_width;
    m_height = other.m_height;
}

// The reference points into the list's storage, so it must not be kept across a call that adds
// images or empties the list.
const platform::Image& vekImageList::GetImage(int index) const
{
    static const platform::Image none;
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<size_t>(index)] : none;
}
