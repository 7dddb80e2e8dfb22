/*
 * Holds the limits of a fit and enforces them on a system. The limit setters and the freedom mask
 * are coupled: setting a limit to zero fixes its degree of freedom, and any other value frees it.
 * ApplyFitConstraints reads both to force a trial system back into the permitted range.
 */
#include "vekFittingParameters.h"

#include "vekCoordinateSystem.h"

#include <cmath>

namespace
{
// Indexed by the fit type itself, so the order must match the FIT_ values from FIT_NOMINAL to
// FIT_ZONE.
const char* const s_fitTypeNames[] = {"Nominal", "MMC", "LMC", "ZONE"};

vekMask MaskOfBits(int first, int last)
{
    vekMask mask;
    for (int bit = first; bit <= last; ++bit)
        mask.SetBit(bit);
    return mask;
}

// A fixed value becomes 0; a free one is kept within +-threshold.
double Constrain(double value, bool free, double threshold)
{
    if (!free)
        return 0.0;
    // The sign of the threshold is ignored: with 5 or -5, a value of 7 becomes 5 and -7 becomes
    // -5.
    const double limit = std::fabs(threshold);
    if (std::fabs(value) > limit)
        return value < 0.0 ? -limit : limit;
    return value;
}
} // namespace

vekMask vekFittingParameters::AllTranslations()
{
    return MaskOfBits(DOF_X, DOF_Z);
}

vekMask vekFittingParameters::AllRotations()
{
    return MaskOfBits(DOF_A, DOF_C);
}

vekMask vekFittingParameters::FullFreedom()
{
    return MaskOfBits(DOF_X, DOF_C);
}

vekFittingParameters::vekFittingParameters() : m_name("vekFittingParameters:Default"), m_freedom(FullFreedom())
{
    // Each array holds three groups of three axes. The first group, indexes 0 to 2, is the one
    // that ApplyFitConstraints uses.
    for (int axis = 0; axis < 3; ++axis)
    {
        m_linear[axis] = 1e9;
        m_linear[axis + 3] = -1e9;
        m_linear[axis + 6] = 1e9;
        m_rotational[axis] = 360.0;
        m_rotational[axis + 3] = -360.0;
        m_rotational[axis + 6] = 360.0;
    }
}

void vekFittingParameters::SetZoneFactor(double factor)
{
    // Values outside 0 to 1 go to the nearer end: 1.5 becomes 1.
    m_zoneFactor = factor < 0.0 ? 0.0 : (factor > 1.0 ? 1.0 : factor);
}

vekString vekFittingParameters::GetFitTypeName() const
{
    if (m_fitType < FIT_NOMINAL || m_fitType > FIT_ZONE)
        return "Unknown";
    return s_fitTypeNames[m_fitType];
}

bool vekFittingParameters::SetFitTypeByName(const vekString& name)
{
    for (int type = FIT_NOMINAL; type <= FIT_ZONE; ++type)
    {
        if (name == s_fitTypeNames[type])
        {
            m_fitType = type;
            return true;
        }
    }
    // An unknown name leaves the fit type as it was.
    return false;
}

void vekFittingParameters::Fix(const vekMask& mask)
{
    // Mask bits count from 1, so the size itself is a valid bit.
    for (int bit = 1; bit <= static_cast<int>(mask.GetSize()); ++bit)
        if (mask.IsSet(bit))
            m_freedom.ClearBit(bit);
}

void vekFittingParameters::SetLimit(double* limits, int firstBit, int index, double value)
{
    if (index < 0 || index > 8)
        return;
    limits[index] = value;
    // Only the first group decides freedom. Index 1 set to 0 fixes the second axis, and a later
    // non-zero value frees it again, even if Fix had cleared the bit.
    if (index > 2)
        return;
    if (std::fabs(value) <= 1e-9)
        m_freedom.ClearBit(firstBit + index);
    else
        m_freedom.SetBit(firstBit + index);
}

void vekFittingParameters::SetLinearLimit(int index, double value)
{
    SetLimit(m_linear, DOF_X, index, value);
}

double vekFittingParameters::GetLinearLimit(int index) const
{
    // An index outside the array answers 1e9, the same as the default for no practical limit.
    return index < 0 || index > 8 ? 1e9 : m_linear[index];
}

void vekFittingParameters::SetRotationalLimit(int index, double value)
{
    SetLimit(m_rotational, DOF_A, index, value);
}

double vekFittingParameters::GetRotationalLimit(int index) const
{
    return index < 0 || index > 8 ? 1e9 : m_rotational[index];
}

void vekFittingParameters::SetOffsetValue(double value)
{
    m_offsetValue = value;
    // An offset within 1e-9 of zero counts as none and fixes the offset's degree of freedom.
    if (std::fabs(value) > 1e-9)
        m_freedom.SetBit(DOF_OFFSET);
    else
        m_freedom.ClearBit(DOF_OFFSET);
}

void ApplyFitConstraints(const vekFittingParameters& parameters, vekCoordinateSystem& system)
{
    double values[6] = {system.GetOrigin().GetX(), system.GetOrigin().GetY(), system.GetOrigin().GetZ(), 0.0, 0.0, 0.0};
    // The angles are read in the same "XYZr" convention in which they are written back below;
    // differing ones would turn even an unconstrained system.
    system.GetEulerAngles(values[3], values[4], values[5], "XYZr", false);
    for (int i = 0; i < 3; ++i)
    {
        // Origin (3, 8, 1) with limits of 5 on X and Y and Z fixed becomes (3, 5, 0).
        values[i] = Constrain(values[i], parameters.IsFreeBit(vekFittingParameters::DOF_X + i), parameters.GetLinearLimit(i));
        values[i + 3] = Constrain(values[i + 3], parameters.IsFreeBit(vekFittingParameters::DOF_A + i),
                                  parameters.GetRotationalLimit(i));
    }
    // All six values have been read by now, so the system can be cleared and rebuilt from them.
    system.Reset();
    system.Translate(vekCoordinate(values[0], values[1], values[2]));
    system.SetEulerAngles(values[3], values[4], values[5], "XYZr");
}
