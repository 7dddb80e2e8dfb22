/*
 * Writes a move as up to three argument pieces, asking the move which of them it wants. The
 * position goes straight into the text, the orientation is built apart first, and the table angle
 * comes last. One success flag runs through all pieces, and a single number that could not be
 * written empties the whole result.
 */
#include "vekIPPRxGotoCmd.h"

#include "vekHeadOrientation.h"
#include "vekMove.h"
#include "vekString.h"
#include "vekVector.h"

vekIPPRxGotoCmd::vekIPPRxGotoCmd() = default;

vekIPPRxGotoCmd::~vekIPPRxGotoCmd() = default;

vekString vekIPPRxGotoCmd::BuildArguments(const vekMove& move, int alignmentMode) const
{
    vekString text;
    bool written = true;
    if (move.GetMoveMachine())
    {
        written = AppendNamedPoint(text, move.GetPosition());
    }
    if (move.GetMoveHead())
    {
        const vekHeadOrientation& orientation = move.GetHeadOrientation();
        // The stylus points against the probing direction: (0, 0, 1) at A 0 B 0, turned
        // with the head.
        const vekVector tool = orientation.RotateToOrientation(vekVector(0.0, 0.0, 1.0));
        // Built on its own so that the separator is added only once there is something to
        // separate.
        vekString piece;
        bool pieceWritten = true;
        // At A 90 B 0 with two angle decimals, the head angle mode gives "Tool.A(90.00),
        // Tool.B(0.00)".
        switch (alignmentMode)
        {
        case ALIGN_TOOL_VECTOR:
            piece = "Tool.Alignment(";
            pieceWritten = AppendHeadVector(piece, tool, ", ");
            piece += ")";
            break;
        case ALIGN_TOOL_AND_SECONDARY:
            piece = "Tool.Alignment(";
            pieceWritten = AppendHeadVector(piece, tool, ", ");
            piece += ", ";
            pieceWritten = AppendHeadVector(piece, orientation.GetSecondaryVector(), ", ") && pieceWritten;
            piece += ")";
            break;
        case ALIGN_HEAD_ANGLES:
            piece = "Tool.A(";
            pieceWritten = AppendAngle(piece, orientation.GetA());
            piece += "), Tool.B(";
            pieceWritten = AppendAngle(piece, orientation.GetB()) && pieceWritten;
            piece += ")";
            break;
        default:
            // No orientation text, and no separator left dangling for it.
            break;
        }
        // An unknown mode leaves the piece empty, so position and table angle are still joined by
        // a single separator.
        if (!piece.IsEmpty())
        {
            if (!text.IsEmpty())
                text += ", ";
            text += piece;
            written = pieceWritten && written;
        }
    }
    if (move.GetMoveW())
    {
        // When only the table moves, the text is still empty and begins with "R(" directly.
        if (!text.IsEmpty())
            text += ", ";
        text += "R(";
        written = AppendAngle(text, move.GetWPosition()) && written;
        text += ")";
    }
    return written ? text : vekString();
}
