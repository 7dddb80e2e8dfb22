/*
 * Copies and compares image capture requests. A new field has to be added in three places: the
 * copy constructor, Assign and operator==.
 */
#include "vekVideoImageCaptureInfo.h"

vekVideoImageCaptureInfo::vekVideoImageCaptureInfo() = default;

// Unlike Assign, this also copies the vekBaseInfo part.
vekVideoImageCaptureInfo::vekVideoImageCaptureInfo(const vekVideoImageCaptureInfo& other)
    : vekBaseInfo(other), m_target(other.m_target), m_imageId(other.m_imageId),
      m_headOrientation(other.m_headOrientation), m_xmlParameters(other.m_xmlParameters), m_motion(other.m_motion),
      m_set(other.m_set), m_storage(other.m_storage), m_imageFilePath(other.m_imageFilePath),
      m_activeCsy(other.m_activeCsy)
{
}

vekVideoImageCaptureInfo::~vekVideoImageCaptureInfo() = default;

// The result is a separate copy returned by value, so changing what Assign or operator= returns
// does not change this object.
vekVideoImageCaptureInfo vekVideoImageCaptureInfo::Assign(const vekVideoImageCaptureInfo& other)
{
    if (&other != this)
    {
        m_target = other.m_target;
        m_imageId = other.m_imageId;
        m_headOrientation = other.m_headOrientation;
        m_xmlParameters = other.m_xmlParameters;
        m_motion = other.m_motion;
        m_set = other.m_set;
        m_storage = other.m_storage;
        m_imageFilePath = other.m_imageFilePath;
        m_activeCsy = other.m_activeCsy;
    }
    return *this;
}

bool vekVideoImageCaptureInfo::operator==(const vekVideoImageCaptureInfo& other) const
{
    // Binding the paths as vekString makes the comparison use the text comparison of that class
    // rather than one of vekFileName.
    const vekString& path = m_imageFilePath;
    const vekString& otherPath = other.m_imageFilePath;
    return m_target == other.m_target && m_imageId == other.m_imageId &&
           m_headOrientation.IsEqual(other.m_headOrientation) && m_xmlParameters == other.m_xmlParameters &&
           m_motion == other.m_motion && m_set == other.m_set && m_storage == other.m_storage && path == otherPath &&
           m_activeCsy == other.m_activeCsy;
}
