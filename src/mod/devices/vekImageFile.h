#pragma once
// Image files through the platform's codecs: any file they read (BMP, GIF, JPEG, PNG) loads
// into a bitmap; a bitmap saves as PNG, JPEG or BMP chosen by the file name's suffix alone.
// Neither shows a message. A loaded file is never trusted: a truncated or damaged file, or
// one whose header states a picture larger than platform::Image::MaxPixels, gives a null
// bitmap and the reason.

#include "plImage.h"
#include "vekFileName.h"

// The file's picture as a bitmap the caller owns; null on any failure (missing file, no
// format the codecs read, damaged, truncated or oversized file), the reason then in the
// error text when one is given.
platform::Image LoadImageFile(const vekFileName& fileName, vekString* error = nullptr);

// Saves the bitmap under the name's full text: PNG for the suffix "png", JPEG for "jpg" or
// "jpeg", a Windows bitmap file for any other suffix or none (case ignored). False for a
// null bitmap, in which case nothing is written, and when the file cannot be written.
bool SaveImageFile(const platform::Image& bitmap, const vekFileName& fileName);
