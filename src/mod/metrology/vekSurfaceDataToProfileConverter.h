#pragma once
// Turns the parameter records of a surface-profile scan request into profile sections,
// choosing a head orientation for each from its primary and secondary alignment vectors.
// A failed conversion leaves the profile as it was before the call.

#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadOrientation.h"
#include "vekMask.h"
#include "vekVector.h"

class vekHeadAngleCalculator;
class vekSurfaceProfileCO;
class vekSurfaceProfileDataCO;
class vekSurfaceProfileParams;

class vekSurfaceDataToProfileConverter
{
public:
    // Head mode 0 chooses orientations in the tool-vector mode; head mode 1 refuses head
    // changes during the scan with probes of type bits 5 to 10 (CheckOrientation).
    vekSurfaceDataToProfileConverter(vekHeadAngleCalculator* calculator, const vekHeadOrientation& reference,
                                     const vekVector& stylus, const vekCoordinateSystem& system, int headMode,
                                     const vekMask& probeMask);
    vekSurfaceDataToProfileConverter(const vekSurfaceDataToProfileConverter&) = delete;
    vekSurfaceDataToProfileConverter& operator=(const vekSurfaceDataToProfileConverter&) = delete;
    virtual ~vekSurfaceDataToProfileConverter();

    // Converts the records in order up to the first error; on error the profile is cut back
    // to the sections it held before the call.
    vekError ConvertAll(const vekSurfaceProfileDataCO& records, vekSurfaceProfileCO& profile);
    // Adds one section; a step width that is not positive is refused
    // (vekMETROLOGY_ZERO_LENGTH_SCAN).
    vekError ConvertOne(const vekSurfaceProfileParams& record, vekSurfaceProfileCO& profile);
    // vekMETROLOGY_HEAD_CHANGE_IN_SCAN when the head mode is 1, the probe has a type bit 5 to
    // 10 and A or B differs from the reference by more than 0.1 degree.
    virtual vekError CheckOrientation(const vekHeadOrientation& orientation);

    // Move kind of a section tag: -1 and unknown tags travel, 1 to 3 scan.
    static int MoveKindFromTag(int tag);

private:
    vekHeadAngleCalculator* m_calculator;
    vekHeadOrientation m_reference;
    vekVector m_stylus;
    vekCoordinateSystem m_system;
    int m_headMode;
    vekMask m_probeMask;
};
