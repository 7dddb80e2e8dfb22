#pragma once
// The motions of a server interface and the position the server last reported: moves and
// touches sent in motion groups, a head turned to an orientation, the position read back
// and converted to the display unit, a synchronisation. The commands go through the
// interface that owns this (and through its overridable operations, such as ReadPosition
// and GoToText); the position is kept in millimetres as the server reports it.

#include <memory>

class vekHeadOrientation;
class vekMove;
class vekMoveCO;
class vekVector;
class zolServerInterface;

class zolMotion
{
public:
    // The owner sends the commands and must outlive this.
    explicit zolMotion(zolServerInterface& owner);
    zolMotion(const zolMotion&) = delete;
    zolMotion& operator=(const zolMotion&) = delete;
    ~zolMotion();

    // Each sends without waiting in a motion group and answers whether the command was
    // sent: false when the interface is not connected or the move gave no arguments.
    // GoTo of the move; option is the alignment mode of the head orientation.
    bool GoTo(const vekMove& move, int option);
    bool PtMeas(const vekMove& move);
    // Each touch move as PtMeas, any other as GoTo (mode 2), then the interface's recorded
    // moves are emptied. True when every command was sent.
    bool Execute(const vekMoveCO& moves);
    // GoTo to the orientation when it differs from the last reported one (waiting), then
    // the position is read again unless an error is current. True without a current error.
    bool OrientHead(const vekHeadOrientation& orientation, int option);
    // The last reported position with X, Y, Z in the display unit; with refresh it is read
    // from the server first. A value: a later call does not change it.
    vekMove GetPosition(bool refresh);
    // The interface's GetPosition(true), then OnPositionChanged with it.
    void ReportPosition();
    // JQSynchronise of the position given in the display unit (and r unconverted), then the
    // error status. True.
    bool Synchronise(double x, double y, double z, double r, bool withR);
    // A reported position (in millimetres): stored, OnPositionChanged when it differs.
    void OnPositionReport(const vekMove& move);
    // The last reported position, in millimetres, as kept (no copy, no unit conversion).
    const vekMove& GetLastPosition() const { return *m_position; }

    // Whether the two orientations have the same angles A and B.
    static bool SameOrientation(const vekHeadOrientation& a, const vekHeadOrientation& b);
    // Sets the head mount of the whole process: A axis a, B axis b, secondary vector b x a.
    // False, nothing changed, when a and b are parallel or not valid.
    static bool SetHeadReferenceAxes(const vekVector& a, const vekVector& b);

private:
    zolServerInterface& m_owner;
    std::unique_ptr<vekMove> m_position;
};
