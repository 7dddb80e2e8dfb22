/*
 * Loads and saves bitmaps through platform::Image, sending both directions through SystemPath so
 * that a name is turned into a system path in the same way.
 */
#include "vekImageFile.h"

#include "plFileSystem.h"
#include "vekPathUtils.h"

#include <string>

namespace {

std::string SystemPath(const vekFileName& fileName)
{
    // NormalisePath works on this copy in place, so the caller's file name stays as it was.
    vekString path(fileName.GetFullName());
    NormalisePath(path);
    return platform::FileSystem::ResolveIgnoringCase(path.GetString());
}

} // namespace

platform::Image LoadImageFile(const vekFileName& fileName, vekString* error)
{
    platform::Image bitmap;
    std::string reason;
    // Load stays the first operand because it must run even when no error text is wanted; on
    // success the caller's text is untouched.
    if (!bitmap.Load(SystemPath(fileName), &reason) && error != nullptr)
        *error = vekString("Cannot load the image file ") + fileName.GetFullName() + ": " + reason.c_str();
    return bitmap;
}

bool SaveImageFile(const platform::Image& bitmap, const vekFileName& fileName)
{
    if (bitmap.IsNull() || fileName.IsEmpty())
        return false;
    const vekString& suffix = fileName.GetSuffix();
    // BMP is the fallback: "photo.gif" is written as a bitmap file under that name.
    platform::Image::FileFormat format = platform::Image::FormatBmp;
    if (suffix == "png")
        format = platform::Image::FormatPng;
    else if (suffix == "jpg" || suffix == "jpeg")
        format = platform::Image::FormatJpeg;
    return bitmap.SaveAs(SystemPath(fileName), format);
}
