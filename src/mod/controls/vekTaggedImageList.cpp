/*
 * Keeps a list of names in step with the base class's images, so that the tag at index i names
 * image i. Pictures come from bitmap resources or from a folder walk, which calls back HandleFile
 * for the paths it finds. Both routes end in AddDIB, which adds the picture and then a tinted
 * variant tagged with the "_selected" suffix. Lookups search the tags in order and return an image
 * index. Every step that adds, replaces or clears images must therefore treat the tags the same
 * way.
 */
#include "vekTaggedImageList.h"

#include "vekFileFinder.h"
#include "vekFileName.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekWndUtils.h"

#include <cstring>
#include <filesystem>

namespace {

const char* const kSelected = "_selected";

vekString WithSuffix(const vekString& tag, const char* suffix)
{
    vekString text(tag);
    text += suffix;
    return text;
}

} // namespace

vekTaggedImageList::vekTaggedImageList(platform::Window* owner, int size, uint32_t mask, const vekString& overlayImage,
                                       const vekString& imageFolder, const vekString& defaultImage)
    : vekImageList(owner, size, mask, size), m_folder(imageFolder), m_defaultImage(defaultImage), m_overlayName(overlayImage)
{
    // The overlay is brought to the image size once here, so MakeSelectedImage can lay it on pixel
    // for pixel. If it fails to load, m_overlay stays invalid and selected variants are only
    // tinted.
    vekDIB overlay;
    if (LoadResource(FindBitmapResource(overlayImage), overlay)) {
        if (overlay.GetWidth() != m_width || overlay.GetHeight() != m_height)
            overlay.ResampleInto(m_overlay, m_width, m_height);
        else
            m_overlay = overlay;
    }
}

vekTaggedImageList::~vekTaggedImageList() = default;

bool vekTaggedImageList::Create(int width, int height)
{
    if (!vekImageList::Create(width, height))
        return false;
    m_tags.RemoveAll();
    // The default pair goes in before the folder's pictures, and its result is ignored: a missing
    // default bitmap does not make Create fail.
    AddFromResourceName(m_defaultImage, vekString("default"), true);
    // Blanks are removed from a copy only for the test, so a folder name of nothing but spaces
    // counts as none; LoadFolder gets the name unchanged.
    vekString folder = m_folder;
    folder.Replace(" ", "");
    if (!folder.IsEmpty())
        LoadFolder(m_folder, true);
    return true;
}

void vekTaggedImageList::Reset()
{
    vekImageList::Reset();
    m_tags.RemoveAll();
}

void vekTaggedImageList::CopyFrom(const vekTaggedImageList& other)
{
    // Only images and tags are taken over; the default tag and highlight colour of this list stay
    // as they were.
    CopyFromImages(other);
    m_tags.RemoveAll();
    m_tags.AddAll(other.m_tags);
}

bool vekTaggedImageList::LoadFolder(const vekString& folder, bool strip)
{
    // Tags are the found paths less this folder, in the form the walk hands the paths on.
    m_searched = vekString(std::filesystem::path(folder.GetString()).lexically_normal().string().c_str());
    NormalisePath(m_searched, false);
    if (m_searched.Length() > 1 && m_searched.GetAt(m_searched.Length() - 1) == '/')
        m_searched.Truncate(m_searched.Length() - 1);
    // HandleFile receives nothing but a path, so the strip flag reaches it through this member,
    // which must be set before the search starts.
    m_strip = strip;
    const int before = GetImageCount();
    vekFileFinder finder(this);
    const vekFileName start(folder);
    finder.Search(&start);
    return GetImageCount() > before;
}

bool vekTaggedImageList::HandleFile(const vekString& path)
{
    // Register 1 is the path up to the last dot, "pics/a.b" for "pics/a.b.png". The pattern object
    // is shared between calls, so the register has to be read right after its own Match.
    static vekPattern pictureFile("^\\(.*\\)\\.[bpBP][nmNM][pgPG]$");
    if (!pictureFile.Match(path))
        return false;
    return AddFromFileTagged(path, pictureFile.GetRegister(1), m_strip);
}

bool vekTaggedImageList::AddFromResourceName(const vekString& name, const vekString& tag, bool strip)
{
    vekDIB picture;
    return LoadResource(FindBitmapResource(name), picture) && AddDIB(picture, tag, strip);
}

bool vekTaggedImageList::AddFromResourceId(int id, const vekString& tag, bool strip)
{
    vekDIB picture;
    return LoadResource(FindBitmapResource(id), picture) && AddDIB(picture, tag, strip);
}

bool vekTaggedImageList::AddFromFileTagged(const vekString& path, const vekString& tag, bool strip)
{
    vekDIB picture;
    return LoadResource(path, picture) && AddDIB(picture, tag, strip);
}

// Cuts the searched folder and one separator off the front of a tag: with "pics" searched,
// "pics/tools/open" becomes "tools/open". Other tags come back unchanged. m_searched outlives
// LoadFolder, so later adds are shortened too.
vekString vekTaggedImageList::StoredTag(const vekString& tag) const
{
    if (m_searched.IsEmpty())
        return tag;
    const int length = m_searched.Length();
    if (tag.Length() > length && std::strncmp(tag.GetString(), m_searched.GetString(), static_cast<size_t>(length)) == 0) {
        const char* rest = tag.GetString() + length;
        if (*rest == '/' || *rest == '\\')
            ++rest;
        return vekString(rest);
    }
    return tag;
}

void vekTaggedImageList::SetTags(int index, const vekString& tag, int count)
{
    // The first image keeps the bare tag and the following ones get a number: "open", "open1",
    // "open2". Existing entries are overwritten, which serves replacing; past the end they are
    // appended.
    for (int n = 0; n < count; ++n) {
        vekString text = tag;
        if (n > 0)
            text.AppendInt(n);
        if (index + n < m_tags.GetCount())
            *m_tags[index + n] = text;
        else
            m_tags.Add(text);
    }
}

vekDIB vekTaggedImageList::MakeSelectedImage(const vekDIB& picture) const
{
    vekDIB selected = Fit(picture, true);
    if (!selected.IsValid())
        return selected;
    // Tinting comes before the overlay, so the overlay keeps its own colours.
    selected.Tint(m_highlight, m_mask);
    if (m_overlay.IsValid()) {
        const uint32_t key = 0xFF00FF;
        for (int n = 0; n < CountImages(selected); ++n) {
            for (int y = 0; y < m_overlay.GetHeight() && y < selected.GetHeight(); ++y) {
                for (int x = 0; x < m_overlay.GetWidth() && n * m_width + x < selected.GetWidth(); ++x) {
                    const uint32_t p = m_overlay.GetPixel(x, y);
                    // Magenta overlay pixels are transparent, whatever their top byte. Rows are
                    // addressed from the bottom up: in a 48 by 16 strip of 16-pixel images,
                    // overlay pixel (3, 0) for image 2 lands at 15 * 48 + 35 = 755.
                    if ((p & 0xFFFFFF) != key)
                        selected.GetPixels()[static_cast<size_t>(selected.GetHeight() - 1 - y) * selected.GetWidth()
                                             + n * m_width + x] = p;
                }
            }
        }
    }
    selected.ReplaceColour(0xFF00FF, m_mask);
    return selected;
}

bool vekTaggedImageList::AddTaggedImage(const vekDIB& picture, const vekString& tag, bool strip)
{
    const int index = GetImageCount();
    if (!AddImage(picture, strip))
        return false;
    // One call may add several images, so the count is the growth of the list: 4 images before and
    // 7 after give tags to 4, 5 and 6.
    SetTags(index, StoredTag(tag), GetImageCount() - index);
    return true;
}

bool vekTaggedImageList::AddDIB(const vekDIB& picture, const vekString& tag, bool strip)
{
    if (!AddTaggedImage(picture, tag, strip))
        return false;
    // The suffix goes on before any numbering, so a strip of two tagged "open" yields "open",
    // "open1", "open_selected", "open_selected1".
    return AddTaggedImage(MakeSelectedImage(picture), WithSuffix(StoredTag(tag), kSelected), true);
}

bool vekTaggedImageList::ReplaceDIB(int index, const vekDIB& picture, const vekString& tag, bool strip)
{
    const vekDIB fitted = Fit(picture, strip);
    if (!ReplaceImage(index, fitted, true))
        return false;
    const int count = CountImages(fitted);
    SetTags(index, StoredTag(tag), count);
    if (!ReplaceImage(index + 1, MakeSelectedImage(picture), true))
        return false;
    SetTags(index + 1, WithSuffix(StoredTag(tag), kSelected), 1);
    return true;
}

bool vekTaggedImageList::ReplaceFromFile(int index, const vekString& path, const vekString& tag, bool strip)
{
    vekDIB picture;
    return LoadResource(path, picture) && ReplaceDIB(index, picture, tag, strip);
}

int vekTaggedImageList::IndexOfTag(const vekString& tag, bool selected) const
{
    const vekString wanted = selected ? WithSuffix(tag, kSelected) : tag;
    for (int i = 0; i < m_tags.GetCount(); ++i) {
        if (m_tags.GetString(i) == wanted)   // ignoring case
            return i;
    }
    return -1;
}

int vekTaggedImageList::GetImage(const vekString& tag, bool selected) const
{
    const int index = IndexOfTag(tag, selected);
    // The fallback is the tag given to SetDefaultTag or SetDefaultTagIndex; Create's "default"
    // pair does not set it.
    return index != -1 ? index : IndexOfTag(m_defaultTag, selected);
}

bool vekTaggedImageList::IsSelectedImage(int index) const
{
    if (index < 0 || index >= m_tags.GetCount())
        return false;
    const vekString tag = m_tags.GetString(index);
    const size_t length = std::strlen(kSelected);
    // The length test keeps the pointer from landing before the text. "open_selected" has 13
    // characters and the suffix 9, so the comparison starts at 4. Unlike IndexOfTag, it respects
    // case.
    return static_cast<size_t>(tag.Length()) >= length
        && std::strcmp(tag.GetString() + tag.Length() - length, kSelected) == 0;
}

void vekTaggedImageList::SetDefaultTagIndex(int index)
{
    // The text is stored, not the index, so GetImage searches for it afresh each time.
    if (index >= 0 && index < m_tags.GetCount())
        m_defaultTag = m_tags.GetString(index);
}
