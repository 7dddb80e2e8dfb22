/*
 * Converts surface records into profile sections. ConvertAll calls ConvertOne for each record,
 * which brings the point and directions out of the coordinate system, has the calculator choose a
 * head orientation for the tool directions, compares it with the reference in CheckOrientation and
 * appends a section. A record is appended only after its checks have passed, and the first error
 * ends the whole conversion.
 */
#include "vekSurfaceDataToProfileConverter.h"

#include "vekHeadAngleCalculator.h"
#include "vekMetrologyErrHandler.h"
#include "vekMove.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileDataCO.h"

#include <cmath>

namespace {
// Probe-type bits 5 to 10 (bit 1 the least significant).
const int32_t PROBE_TYPE_BITS = 0x3F0;
const double ORIENTATION_TOLERANCE = 0.1;
const double WEAVE_LENGTH = 100.0;
} // namespace

vekSurfaceDataToProfileConverter::vekSurfaceDataToProfileConverter(vekHeadAngleCalculator* calculator,
                                                                   const vekHeadOrientation& reference,
                                                                   const vekVector& stylus,
                                                                   const vekCoordinateSystem& system, int headMode,
                                                                   const vekMask& probeMask)
    : m_calculator(calculator), m_reference(reference), m_stylus(stylus), m_system(system), m_headMode(headMode),
      m_probeMask(probeMask)
{
}

vekSurfaceDataToProfileConverter::~vekSurfaceDataToProfileConverter() = default;

int vekSurfaceDataToProfileConverter::MoveKindFromTag(int tag)
{
    // Tags 1 to 3 become scan points; other values, 0 and negatives included, become intermediate
    // moves.
    return tag >= 1 && tag <= 3 ? vekMove::TOUCH_SCAN_POINT : vekMove::AUTO_INTERMEDIATE;
}

vekError vekSurfaceDataToProfileConverter::ConvertAll(const vekSurfaceProfileDataCO& records,
                                                      vekSurfaceProfileCO& profile)
{
    // Remembered so that a failure removes just the sections added here: a profile of 5 goes back
    // to 5 when the third record fails, and its earlier content stays.
    const int before = profile.GetCount();
    vekError error;
    for (int i = 0; i < records.GetCount(); ++i)
    {
        error = ConvertOne(*records.GetAt(i), profile);
        if (error.IsError())
        {
            profile.Shrink(before);
            break;
        }
    }
    return error;
}

vekError vekSurfaceDataToProfileConverter::ConvertOne(const vekSurfaceProfileParams& record, vekSurfaceProfileCO& profile)
{
    // Written as a negation so that NaN is refused too. The step width becomes the point pitch
    // below.
    if (!(record.GetStepW() > 0.0))
        return vekError(vekMETROLOGY_ZERO_LENGTH_SCAN, vekString("step width must be greater than 0"));
    if (!m_calculator)
        return vekError(vekMETROLOGY_HEAD_ORIENTATION, vekString("no head-angle calculator"));
    vekVector primary(record.GetPrimaryI(), record.GetPrimaryJ(), record.GetPrimaryK());
    vekVector secondary(record.GetSecondaryI(), record.GetSecondaryJ(), record.GetSecondaryK());
    m_system.VectorFromCsy(primary);
    m_system.VectorFromCsy(secondary);

    vekHeadOrientation orientation;
    vekError error = m_calculator->SelectHeadOrientationFromToolAlignment(m_stylus, primary, secondary, m_reference,
                                                                          orientation, m_headMode == 0 ? 1 : 0);
    if (!error.IsError())
        error = CheckOrientation(orientation);
    if (error.IsError())
        return error;

    vekCoordinate point(record.GetX(), record.GetY(), record.GetZ());
    m_system.PointFromCsy(point);
    vekVector vector(record.GetI(), record.GetJ(), record.GetK(), true);
    m_system.VectorFromCsy(vector);

    vekMove move(MoveKindFromTag(record.GetTag()), point, vector);
    move.SetHeadOrientation(orientation, true);
    vekSurfaceProfileSection section(move, record.GetWidth(), record.GetHeight());
    section.SetPointPitch(record.GetStepW());
    // Each section gets the same weave length, whatever the record holds.
    section.SetWeaveLength(WEAVE_LENGTH);
    section.SetMoveSpeed(record.GetSpeed());
    section.SetTag(record.GetTag());
    section.SetMoveAccel(record.GetAccel());
    profile.Add(section);
    return error;
}

vekError vekSurfaceDataToProfileConverter::CheckOrientation(const vekHeadOrientation& orientation)
{
    // The head is held to the reference only in head mode 1 and for a probe with at least one of
    // the masked type bits; otherwise any orientation passes.
    if (m_headMode != 1 || !(m_probeMask & vekMask(0, PROBE_TYPE_BITS)).IsAnySet())
        return vekError();
    // Either angle alone can fail the check: with A at 30 in the reference, 30.05 passes and 30.2
    // is refused.
    if (std::fabs(orientation.GetA() - m_reference.GetA()) > ORIENTATION_TOLERANCE ||
        std::fabs(orientation.GetB() - m_reference.GetB()) > ORIENTATION_TOLERANCE)
        return vekError(vekMETROLOGY_HEAD_CHANGE_IN_SCAN);
    return vekError();
}
