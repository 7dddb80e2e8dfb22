#pragma once
// A list of pictures of one size, loaded from bitmap resources (magenta made the mask
// colour), fitted to the size, optionally given a disabled or blue-tinted look on the way in.
// The tree view and the report list draw their item pictures from one.

#include "vekDIB.h"
#include "vekString.h"

#include "plImage.h"

#include <vector>

namespace platform {
class Window;
}

class vekImageList
{
public:
    // Looks of AddFromResource*.
    static constexpr int LOOK_PLAIN = 0;
    static constexpr int LOOK_DISABLED = 1;
    static constexpr int LOOK_BLUE = 2;

    // A height of -1 is the width.
    vekImageList(platform::Window* owner, int width, uint32_t mask, int height = -1);
    virtual ~vekImageList();
    vekImageList(const vekImageList&) = delete;
    vekImageList& operator=(const vekImageList&) = delete;

    // With a width above 0 the image size becomes (width, height or width); the list is made
    // empty. True.
    virtual bool Create(int width, int height);
    // Fits the picture to the image size and adds it; with strip, a picture of the image height
    // is kept as it is and any other scaled to that height in proportion, so a wide picture
    // gives several images. False for an empty picture.
    virtual bool AddImage(const vekDIB& picture, bool strip);
    virtual bool AddFromResourceName(const vekString& name, int look, bool strip);
    virtual bool AddFromResourceId(int id, int look, bool strip);
    virtual void Reset();
    // As AddImage in place of the image at index (and the ones after it for a strip).
    bool ReplaceImage(int index, const vekDIB& picture, bool strip);
    // Empties the list and takes copies of the other's images.
    void CopyFromImages(const vekImageList& other);

    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // The image; a null picture for a bad index.
    const platform::Image& GetImage(int index) const;
    int GetImageWidth() const { return m_width; }
    int GetImageHeight() const { return m_height; }
    uint32_t GetMaskColor() const { return m_mask; }

protected:
    // The picture fitted to the image size (see AddImage); empty when it has no pixels.
    vekDIB Fit(const vekDIB& picture, bool strip) const;
    // The number of images a fitted picture holds.
    int CountImages(const vekDIB& fitted) const;
    // Loads a bitmap resource with magenta made the mask colour.
    bool LoadResource(const vekString& path, vekDIB& picture) const;

    int m_width;
    int m_height;
    platform::Window* m_owner;
    uint32_t m_mask;

private:
    std::vector<platform::Image> m_images;
};
