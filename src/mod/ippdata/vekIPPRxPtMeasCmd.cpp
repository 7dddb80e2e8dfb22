/*
 * Joins the optional touch position and direction into one text, dropped as a whole when a number
 * fails.
 */
#include "vekIPPRxPtMeasCmd.h"

#include "vekMove.h"
#include "vekString.h"

vekIPPRxPtMeasCmd::vekIPPRxPtMeasCmd() = default;

vekIPPRxPtMeasCmd::~vekIPPRxPtMeasCmd() = default;

vekString vekIPPRxPtMeasCmd::BuildArguments(const vekMove& move) const
{
    vekString text;
    bool written = true;
    if (move.GetMoveMachine())
        written = AppendNamedPoint(text, move.GetPosition());
    if (move.GetHasOrientation())
    {
        if (!text.IsEmpty())
            text += ", ";
        text += "IJK(";
        // The components are joined without blanks, unlike the pieces around them.
        written = AppendVector(text, move.GetVector(), ",") && written;
        text += ")";
    }
    return written ? text : vekString();
}
