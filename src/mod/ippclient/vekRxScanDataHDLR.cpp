/*
 * Cuts a line of scan data at its commas and turns each run of six numbers into a scanned point
 * with its direction, sent to the server interface at once. Reading stops at the first value that
 * is missing, not a number or not finite; a value that is not finite also gets the line reported.
 */
#include "vekRxScanDataHDLR.h"

#include "vekIPPRxMasks.h"
#include "vekNLSNeutralNumbers.h"
#include "vekStringTokenIT.h"
#include "vekVPoint.h"
#include "zolRxEvents.h"

#include <cmath>

vekRxScanDataHDLR::vekRxScanDataHDLR(zolRxEvents* serverInterface) : vekRxHDLR(serverInterface, VEK_IPP_GROUP_SCAN)
{
}

vekRxScanDataHDLR::~vekRxScanDataHDLR() = default;

void vekRxScanDataHDLR::OnData(const vekString& text)
{
    zolRxEvents* serverInterface = GetServerInterface();
    if (serverInterface == nullptr)
        return;
    vekNLSNeutralNumbers neutral;
    // An empty field comes back as a blank, which is no number and so ends the reading.
    vekStringTokenIT tokens(text.GetString(), ",", vekStringTokenIT::EMPTY_AS_SPACE);
    bool reading = true;
    while (reading)
    {
        double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        bool beyondRange = false;
        for (double& value : values)
        {
            if (!tokens.Next() || !tokens.GetToken().GetAsDouble(value))
            {
                reading = false;
                break;
            }
            // A number beyond the range of a double ("1e999") reads as infinite: refused.
            if (!std::isfinite(value))
            {
                beyondRange = true;
                reading = false;
                break;
            }
        }
        if (beyondRange)
            ReportUnreadable(text);
        if (!reading)
            break;
        serverInterface->OnScanPoint(vekVPoint(vekCoordinate(values[0], values[1], values[2]),
                                               vekVector(values[3], values[4], values[5])));
        serverInterface->FireScanData();
        // The seventh value is stepped over without being converted, so neither its content nor
        // its absence at the end of the line matters.
        if (SkipsExtraValue())
            tokens.Next();
    }
    // Fires even when the line gave no complete record.
    serverInterface->FireScanData();
}

vekRxScanDataHDLR* vekRxScanDataHDLR::Clone() const
{
    return new vekRxScanDataHDLR(GetServerInterface());
}
