#pragma once
// The arguments of GoTo: what a move asks of the machine, in the order position, head,
// rotary table, joined by ", ".

#include "vekIPPRxCmd.h"

class vekMove;

class vekIPPRxGotoCmd : public vekIPPRxCmd
{
public:
    // How the head orientation of a move is written.
    enum AlignmentMode
    {
        ALIGN_TOOL_VECTOR = 0,           // Tool.Alignment(i, j, k): the tool vector
        ALIGN_TOOL_AND_SECONDARY = 1,    // Tool.Alignment(i, j, k, si, sj, sk): and the secondary vector
        ALIGN_HEAD_ANGLES = 2            // Tool.A(a), Tool.B(b): the head angles
    };

    vekIPPRxGotoCmd();
    ~vekIPPRxGotoCmd() override;

    // Up to three pieces, each only when the move asks for it:
    //   the machine moves (GetMoveMachine)  "X(x), Y(y), Z(z)"   (points)
    //   the head turns (GetMoveHead)        the orientation in the given mode; the tool
    //                                       vector is (0, 0, 1) turned to the orientation,
    //                                       components with edit decimals, angles with angle
    //                                       decimals; any other mode writes no orientation
    //   the rotary table moves (GetMoveW)   "R(w)"   (the W position, angle decimals)
    // A move that asks for none of them gives an empty text.
    vekString BuildArguments(const vekMove& move, int alignmentMode) const;
};
