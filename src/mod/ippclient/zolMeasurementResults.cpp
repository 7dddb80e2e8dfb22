/*
 * Collects what the server reports into three lists: moves, measured points and scan points. The
 * measured points belong to the caller and are only borrowed, while the other two lists are made
 * and owned here. A touch goes to the end of two lists at once, and the removals rely on that
 * pairing staying in order.
 */
#include "zolMeasurementResults.h"

#include "vekHeadOrientation.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

zolMeasurementResults::zolMeasurementResults(vekMeasuredPointCO& measuredPoints)
    : m_measuredPoints(measuredPoints), m_moves(std::make_unique<vekMoveCO>()), m_scanPoints(std::make_unique<vekVPointCO>())
{
}

zolMeasurementResults::~zolMeasurementResults() = default;

void zolMeasurementResults::AddScanPoint(const vekVPoint& point)
{
    // Normalising works on a copy, so the caller's point keeps its vector.
    vekVPoint copy(point);
    if (m_normaliseScanVectors)
        copy.GetVectorRef().Normalise();
    m_scanPoints->Add(copy);
}

void zolMeasurementResults::AddTouch(const vekVPoint& point, const vekHeadOrientation& orientation, double radius)
{
    m_measuredPoints.AddCopy(vekMeasuredPoint(point.GetPoint(), point.GetVector(), radius, 0.0));
    vekMove touch(vekMove::TOUCH_TRIGGER_POINT, point.GetPoint(), orientation);
    touch.SetVector(point.GetVector());
    m_moves->Add(touch);
}

void zolMeasurementResults::AddGoTo(const vekVPoint& point, const vekHeadOrientation& orientation)
{
    m_moves->Add(vekMove(vekMove::USER_INTERMEDIATE, point.GetPoint(), orientation));
}

int zolMeasurementResults::GetMeasuredPointCount() const
{
    return m_measuredPoints.GetCount();
}

void zolMeasurementResults::Clear()
{
    ClearMoves();
    ClearMeasurements();
}

void zolMeasurementResults::ClearMeasurements()
{
    m_measuredPoints.Reset();
    m_scanPoints->Reset();
}

void zolMeasurementResults::ClearMoves()
{
    m_moves->Reset();
}

void zolMeasurementResults::RemoveLastMove()
{
    const int count = m_moves->GetCount();
    if (count == 0)
        return;
    // With the moves GoTo, touch, touch and two measured points, the last touch takes the point at
    // index 1 with it. The count test covers points that ClearMeasurements emptied while the moves
    // stayed.
    if (m_moves->GetAt(count - 1)->IsMeasuringMove() && m_measuredPoints.GetCount() > 0)
        m_measuredPoints.RemoveAt(m_measuredPoints.GetCount() - 1);
    m_moves->RemoveAt(count - 1);
}

void zolMeasurementResults::RemoveFirstMove()
{
    if (m_moves->GetCount() == 0)
        return;
    if (m_moves->GetAt(0)->IsMeasuringMove() && m_measuredPoints.GetCount() > 0)
        m_measuredPoints.RemoveAt(0);
    m_moves->RemoveAt(0);
}
