#pragma once
// The results a server interface gathers from the server's answers: the moves (touches and
// the user's intermediate moves, in the order they were reported), the scanned points and
// the measured points. A touch adds a measured point and a touch move, so removing a touch
// move removes its measured point with it.

#include <memory>

class vekHeadOrientation;
class vekMeasuredPointCO;
class vekMoveCO;
class vekVPoint;
class vekVPointCO;

class zolMeasurementResults
{
public:
    // The measured points are the interface's own collection; it must outlive this.
    explicit zolMeasurementResults(vekMeasuredPointCO& measuredPoints);
    zolMeasurementResults(const zolMeasurementResults&) = delete;
    zolMeasurementResults& operator=(const zolMeasurementResults&) = delete;
    ~zolMeasurementResults();

    // A copy of the point (its vector normalised when that is on) joins the scan points.
    void AddScanPoint(const vekVPoint& point);
    // A measured point with the tool's radius, and a touch move with the orientation.
    void AddTouch(const vekVPoint& point, const vekHeadOrientation& orientation, double radius);
    // A user intermediate move to the point with the orientation.
    void AddGoTo(const vekVPoint& point, const vekHeadOrientation& orientation);

    const vekMoveCO& GetMoves() const { return *m_moves; }
    const vekVPointCO& GetScanPoints() const { return *m_scanPoints; }
    int GetMeasuredPointCount() const;

    // Empties the moves, the measured points and the scan points.
    void Clear();
    // Empties the measured points and the scan points / the moves.
    void ClearMeasurements();
    void ClearMoves();
    // Removes the last (first) move, with the last (first) measured point when it is a touch.
    void RemoveLastMove();
    void RemoveFirstMove();

    void SetNormaliseScanVectors(bool on) { m_normaliseScanVectors = on; }
    bool GetNormaliseScanVectors() const { return m_normaliseScanVectors; }

private:
    vekMeasuredPointCO& m_measuredPoints;
    std::unique_ptr<vekMoveCO> m_moves;
    std::unique_ptr<vekVPointCO> m_scanPoints;
    bool m_normaliseScanVectors = true;
};
