/*
 * Takes the errors found on a reference out of a new set of measured points. Correct pairs items
 * and errors by index and ShiftItem moves the point against its error; items whose error is not
 * valid are rejected instead.
 */
#include "vekMeasuredDataCorrector.h"

#include "vekGeometryConstants.h"
#include "vekHeadAngle.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredErrorCO.h"
#include "vekMetrologyErrHandler.h"
#include "vekString.h"

namespace {

// The Q of the measured point of a rejected item.
constexpr int16_t REJECT_Q = 100;

} // namespace

vekMeasuredDataCorrector::vekMeasuredDataCorrector(const vekMeasuredErrorCO& referenceErrors)
    : m_status(0), m_referenceErrors(referenceErrors)
{
}

vekMeasuredDataCorrector::~vekMeasuredDataCorrector() = default;

bool vekMeasuredDataCorrector::Correct(vekMeasuredDataCO& data)
{
    m_status = vekError(0);
    if (m_referenceErrors.GetCount() != data.GetCount())
    {
        m_status = vekError(vekMETROLOGY_INVALID_DATA, vekString("Reference errors do not match current surface"));
        return false;
    }
    for (int i = 0; i < data.GetCount(); ++i)
    {
        // Other kinds are left alone but still use up their index.
        vekMeasSinglePt* item = data.GetAt(i)->AsSinglePoint();
        if (item && !CorrectItem(*item, *m_referenceErrors.GetAt(i)))
            break;
    }
    return m_status.GetCode() == 0;
}

void vekMeasuredDataCorrector::Reject(vekMeasSinglePt& item)
{
    item.SetValid(false);
    vekMeasuredPoint reject;
    reject.GetHeadAngle();
    reject.SetQ(REJECT_Q);
    item.SetMeasuredPoint(reject);
}

bool vekMeasuredDataCorrector::CorrectItem(vekMeasSinglePt& item, const vekMeasuredError& error)
{
    return ShiftItem(item, error, -1.0);
}

bool vekMeasuredDataCorrector::ShiftItem(vekMeasSinglePt& item, const vekMeasuredError& error, double sense)
{
    if (!item.IsValid())
        return true;
    if (!error.IsValid())
    {
        // With no usable error the shift is unknown, so the item is marked invalid rather than
        // kept uncorrected.
        Reject(item);
        return true;
    }
    const double x = error.GetError();
    if (vekIsWithin(x, vekZERO_VALUE))
        return true;
    vekMeasuredPoint& measured = item.GetMeasuredPoint();
    // With sense -1, an error of 0.03 along (0, 0, 1) takes a touch height of 10 to 9.97. The
    // approach point moves by the same amount, which keeps the approach direction.
    measured.GetTouchPoint().MoveAlong(error.GetVector(), sense * x);
    measured.GetApproachPoint().MoveAlong(error.GetVector(), sense * x);
    return true;
}
