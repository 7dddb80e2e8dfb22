#pragma once
// An image list whose images have names (tags), each image followed by its "_selected"
// variant (tinted with the highlight colour, the overlay drawn over it), filled from a default
// bitmap resource and from every ".bmp" or ".png" file below a folder.

#include "vekFileFinderHandler.h"
#include "vekImageList.h"
#include "vekStringArray.h"

class vekTaggedImageList : public vekImageList, public vekFileFinderHandler
{
public:
    static constexpr uint32_t DEFAULT_HIGHLIGHT = 8576767;

    vekTaggedImageList(platform::Window* owner, int size, uint32_t mask, const vekString& overlayImage,
                       const vekString& imageFolder, const vekString& defaultImage);
    ~vekTaggedImageList() override;

    // The base's Create, then the default image as the pair "default", then the image folder.
    bool Create(int width, int height) override;
    void Reset() override;
    void CopyFrom(const vekTaggedImageList& other);

    // Every picture file below the folder as a pair tagged with its path relative to the
    // folder, without extension. True when any was added.
    bool LoadFolder(const vekString& folder, bool strip);
    // Resources added as tagged pairs; the base's plain adds (with a look) stay available.
    using vekImageList::AddFromResourceId;
    using vekImageList::AddFromResourceName;
    bool AddFromResourceName(const vekString& name, const vekString& tag, bool strip);
    bool AddFromResourceId(int id, const vekString& tag, bool strip);
    bool AddFromFileTagged(const vekString& path, const vekString& tag, bool strip);
    // The picture and its selected variant, tagged tag and tag + "_selected".
    bool AddDIB(const vekDIB& picture, const vekString& tag, bool strip);
    bool ReplaceDIB(int index, const vekDIB& picture, const vekString& tag, bool strip);
    bool ReplaceFromFile(int index, const vekString& path, const vekString& tag, bool strip);
    // One picture under one tag (a strip: tag, tag1, tag2 ...), without a selected variant.
    bool AddTaggedImage(const vekDIB& picture, const vekString& tag, bool strip);
    // The selected look of a picture: tinted, the overlay over each image, magenta made the mask.
    vekDIB MakeSelectedImage(const vekDIB& picture) const;

    // The image of the tag (its selected variant when asked), else the default tag's; -1.
    int GetImage(const vekString& tag, bool selected) const;
    int GetSelectedImage(const vekString& tag) const { return GetImage(tag, true); }
    // The first tag equal to it (with "_selected" when asked), ignoring case; -1 when none.
    int IndexOfTag(const vekString& tag, bool selected) const;
    bool IsSelectedImage(int index) const;
    void SetDefaultTag(const vekString& tag) { m_defaultTag = tag; }
    // The tag at the index becomes the default; nothing for a bad index.
    void SetDefaultTagIndex(int index);
    const vekStringArray& GetTags() const { return m_tags; }
    void SetHighlightColour(uint32_t colour) { m_highlight = colour; }
    uint32_t GetBackgroundColour() const { return m_mask; }

protected:
    bool HandleFile(const vekString& path) override;

private:
    vekStringArray m_tags;
    vekString m_defaultTag;
    uint32_t m_highlight = DEFAULT_HIGHLIGHT;
    vekString m_folder;
    vekString m_defaultImage;
    vekString m_overlayName;
    vekDIB m_overlay;
    bool m_strip = true;
    vekString m_searched;

    vekString StoredTag(const vekString& tag) const;
    void SetTags(int index, const vekString& tag, int count);
};
