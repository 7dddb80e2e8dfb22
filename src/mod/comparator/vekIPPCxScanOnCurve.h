#pragma once
// "ScanOnCurve": Closed(), Format() and Data(), a curve given point by point. The points
// become a surface profile; those tagged 1 are the nominal points (tag -1 points are passed
// over, any other tag is 2019 "<tag> is an invalid tag value"). The server is asked for the
// same curve with the point pitch 0.01 on every point, so that it scans densely along it.

#include "vekIPPCxDataCmdBase.h"
#include "vekSurfaceProfileCO.h"
#include "vekTokenCO.h"

#include <memory>

class vekHeadAngleCalculator;
class vekSurfaceProfileParams;

class vekIPPCxScanOnCurve : public vekIPPCxDataCmdBase
{
public:
    static constexpr double SERVER_POINT_PITCH = 0.01;

    vekIPPCxScanOnCurve(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                        vekInputHDLRBase* inputHandler);
    ~vekIPPCxScanOnCurve() override;

    // Each missing argument is 2004 "<name> argument is missing"; a malformed list 2001.
    void ParseArguments() override;
    // Queues "ScanOnCurve(Closed(0|1),Format(...),Data(...))" for the tag, with a StepW item
    // in the format and the pitch 0.01 on every point; true.
    bool SendServerCommand() override;

    const vekTokenCO& GetFormat() const { return m_format; }
    vekTokenCO& GetFormat() { return m_format; }
    const vekSurfaceProfileCO& GetProfile() const { return m_profile; }
    vekSurfaceProfileCO& GetProfile() { return m_profile; }
    const vekString& GetDataText() const { return m_dataText; }
    bool IsClosed() const { return m_closed; }

    // Reads the Format() items; the format parser's own error is reported (and nothing more
    // checked), else ValidateFormat.
    void ParseFormat(const vekString& text);
    // The items a curve needs, each missing one 2004: X(), Y(), Z(), tag, IJK(); pj and pk
    // with pi; sj, sk and the primary vector with si.
    void ValidateFormat();
    // Reads the Data() text into the profile, then (when valid) MakeNominals.
    void ParseDataArgument();
    // Nominal points from the sections tagged 1 (see above).
    void MakeNominals();
    // Appends a StepW item to the format when it has none.
    void EnsureStepW();
    // Every section gets the server's point pitch.
    void SetProfilePitch();
    // The format items joined by "," without blanks.
    vekString GetFormatText() const;
    // The profile written as Data() text in the format; a maker's error is reported.
    vekString GetDataForServer();

    // The head model the curve's points are converted with.
    static std::unique_ptr<vekHeadAngleCalculator> BuildHeadAngleCalculator();
    // The values a point starts from: primary vector (0, 0, 1), secondary (0, -1, 0), point
    // pitch 0.01, speed 10.
    static vekSurfaceProfileParams MakeDefaultProfileParams();

private:
    vekString m_dataText;
    bool m_closed = false;
    vekTokenCO m_format;
    vekSurfaceProfileCO m_profile;
};
