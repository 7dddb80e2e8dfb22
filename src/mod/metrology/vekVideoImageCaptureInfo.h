#pragma once
// A video image capture request: where to look (target and head orientation), the image's
// id and file path, its XML parameters, three capture settings (-1 when not given) and the
// coordinate system active at the request.

#include "vekBaseInfo.h"
#include "vekCoordinateSystem.h"
#include "vekFileName.h"
#include "vekHeadOrientation.h"
#include "vekVPoint.h"
#include "vekXMLString.h"

class vekVideoImageCaptureInfo : public vekBaseInfo
{
public:
    vekVideoImageCaptureInfo();
    vekVideoImageCaptureInfo(const vekVideoImageCaptureInfo& other);
    // Copies every field of this class, not the tag and the error.
    vekVideoImageCaptureInfo Assign(const vekVideoImageCaptureInfo& other);
    vekVideoImageCaptureInfo operator=(const vekVideoImageCaptureInfo& other) { return Assign(other); }
    ~vekVideoImageCaptureInfo() override;

    const vekVPoint& GetTarget() const { return m_target; }
    void SetTarget(const vekVPoint& target) { m_target = target; }
    const vekString& GetImageId() const { return m_imageId; }
    void SetImageId(const vekString& id) { m_imageId = id; }
    const vekHeadOrientation& GetHeadOrientation() const { return m_headOrientation; }
    void SetHeadOrientation(const vekHeadOrientation& orientation) { m_headOrientation = orientation; }
    const vekXMLString& GetXMLParameters() const { return m_xmlParameters; }
    void SetXMLParameters(const vekXMLString& parameters) { m_xmlParameters = parameters; }
    const int& GetVPImageCaptureMotion() const { return m_motion; }
    void SetVPImageCaptureMotion(const int& value) { m_motion = value; }
    const int& GetVPImageCaptureSet() const { return m_set; }
    void SetVPImageCaptureSet(const int& value) { m_set = value; }
    const int& GetVPImageCaptureStorage() const { return m_storage; }
    void SetVPImageCaptureStorage(const int& value) { m_storage = value; }
    const vekFileName& GetImageFilePath() const { return m_imageFilePath; }
    void SetImageFilePath(const vekFileName& path) { m_imageFilePath = path; }
    const vekCoordinateSystem& GetActiveCsy() const { return m_activeCsy; }
    void SetActiveCsy(const vekCoordinateSystem& system) { m_activeCsy = system; }

    // Every field of this class equal (texts ignoring case); tag and error not compared.
    bool operator==(const vekVideoImageCaptureInfo& other) const;
    bool operator!=(const vekVideoImageCaptureInfo& other) const { return !(*this == other); }

private:
    vekVPoint m_target;
    vekString m_imageId;
    vekHeadOrientation m_headOrientation;
    vekXMLString m_xmlParameters;
    int m_motion = -1;
    int m_set = -1;
    int m_storage = -1;
    vekFileName m_imageFilePath;
    vekCoordinateSystem m_activeCsy;
};
