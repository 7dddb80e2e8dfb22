// I++ response lines through the client's response handlers: a server interface that is not
// connected, one pending command for each of its handlers (tags 00001 upwards, taken again
// once completed) and the event entry E0000; every input line goes through the pending
// entries as a received line (tag, kind, payload), then its payload through every field
// reader, the scan-data parser's too. Invariants: a reader that answers true leaves finite
// numbers, every point, move and sphere the interface took from the lines is finite, and scan
// data reads behind a blank piece (which takes no place, and makes the parser read every
// record field by field) exactly as it reads alone.

#include "vekCoordinate.h"
#include "vekError.h"
#include "vekFuzzCheck.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxHandler.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTagHandler.h"
#include "vekIPPRxTaggedEntryCO.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekRxFieldParsers.h"
#include "vekServerEvents.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "zolServerInterface.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace
{
bool Finite(const vekCoordinate& point)
{
    return std::isfinite(point.GetX()) && std::isfinite(point.GetY()) && std::isfinite(point.GetZ());
}

bool Finite(const vekVPoint& point)
{
    const vekVector& vector = point.GetVector();
    return Finite(point.GetPoint()) && std::isfinite(vector.GetI()) && std::isfinite(vector.GetJ()) &&
           std::isfinite(vector.GetK());
}

// The scan-data parser's error for the text, then every point's values with all their bits;
// the values read (touch point and tip radius) are checked finite on the way.
std::string ReadScanData(const vekTokenCO& format, const char* text)
{
    vekMeasuredPointCO points;
    const vekError error = vekIPPScanDataParser(&format, &points).ParseData(text);
    std::string outcome = std::to_string(error.GetCode()) + " " + error.GetHint().GetString();
    for (int i = 0; i < points.GetCount(); ++i)
    {
        const vekMeasuredPoint& point = *points.GetAt(i);
        FuzzCheck(Finite(point.GetTouchPointConst()) && std::isfinite(point.GetTipRadius()),
                  "every scan value read is finite");
        const vekCoordinate& touch = point.GetTouchPointConst();
        const vekCoordinate& approach = point.GetApproachPointConst();
        for (const double value : {touch.GetX(), touch.GetY(), touch.GetZ(), approach.GetX(), approach.GetY(),
                                   approach.GetZ(), point.GetTipRadius()})
            outcome += " " + std::to_string(std::bit_cast<uint64_t>(value));
    }
    return outcome;
}

void ReadFields(const vekString& text)
{
    vekTokenCO scanFormat(true);
    for (const auto& [name, category] : {std::pair{"X()", 10}, {"Y()", 11}, {"Z()", 12}, {"IJK()", 14}, {"ER()", 23}})
        scanFormat.Add(new vekToken(name, category));
    const std::string behindBlank = std::string(" ,") + text.GetString();
    FuzzCheck(ReadScanData(scanFormat, text.GetString()) == ReadScanData(scanFormat, behindBlank.c_str()),
              "scan data reads behind a blank piece as it reads alone");

    vekVPoint point;
    if (vekRxFieldParsers::ParsePointFields(text, point))
        FuzzCheck(Finite(point), "the point fields read finite numbers");
    vekHeadOrientation orientation;
    if (vekRxFieldParsers::ParseToolAngles(text, orientation))
        FuzzCheck(std::isfinite(orientation.GetA()) && std::isfinite(orientation.GetB()), "the tool angles are finite");
    double rotary = 0.0;
    if (vekRxFieldParsers::ParseRotary(text, rotary))
        FuzzCheck(std::isfinite(rotary), "the rotary value is finite");
    vekCoordinate place;
    if (vekRxFieldParsers::ParsePosition(text, place, orientation))
        FuzzCheck(Finite(place) && std::isfinite(orientation.GetA()) && std::isfinite(orientation.GetB()),
                  "the position is finite");
    double sphericity = 0.0;
    if (vekRxFieldParsers::ParseSphere(text, place, sphericity))
        FuzzCheck(Finite(place) && std::isfinite(sphericity), "the sphere is finite");
}

void AddEntry(vekIPPRxTaggedEntryCO& entries, vekIPPRxHandlerCO& handlers, int index)
{
    auto entry = std::make_unique<vekIPPRxTaggedEntry>(handlers.GetAt(index)->GetMask(), &handlers);
    entry->SetTag(index + 1, false);
    entries.Add(std::move(entry));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    vekServerEvents events;
    zolServerInterface server("127.0.0.1", &events);
    vekIPPRxHandlerCO& handlers = server.GetHandlerRegistry();
    vekIPPRxTaggedEntryCO entries;
    entries.SetHandlerCO(&handlers);
    auto eventEntry = std::make_unique<vekIPPRxTaggedEntry>(VEK_IPP_GROUP_EVENT, &handlers);
    eventEntry->SetEventTag();
    entries.Add(std::move(eventEntry));
    const int count = handlers.GetCount();
    for (int i = 0; i < count; ++i)
        AddEntry(entries, handlers, i);

    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < input.size())
    {
        size_t stop = input.find('\n', start);
        if (stop == std::string::npos)
            stop = input.size();
        std::string line = input.substr(start, stop - start);
        start = stop + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find('\0') != std::string::npos)
            continue;
        const vekString text(line.c_str());
        // A completed command's tag is pending again, so later lines of it still reach a handler.
        const vekString tag(line.substr(0, 5).c_str());
        for (int i = 0; i < count; ++i)
        {
            vekIPPRxTaggedEntry* pending = nullptr;
            if (tag == vekIPPRxTagHandler::MakeTagText(i + 1, false) && !entries.FindByTag(tag, pending))
                AddEntry(entries, handlers, i);
        }
        entries.ProcessLine(std::make_unique<vekIPPRxTagHandler>(text));
        ReadFields(line.size() > 8 ? vekString(line.c_str() + 8) : text);
    }

    const vekMoveCO& moves = server.GetMoves();
    for (int i = 0; i < moves.GetCount(); ++i)
        FuzzCheck(Finite(moves.GetAt(i)->GetPosition()), "every move taken from the server is finite");
    const vekVPointCO scan = server.GetScanPoints();
    for (int i = 0; i < scan.GetCount(); ++i)
        FuzzCheck(Finite(*scan.GetItemAt(i)), "every scan point taken from the server is finite");
    vekCoordinate centre;
    double sphericity = 0.0;
    server.GetSphereResult(centre, sphericity);
    FuzzCheck(Finite(centre) && std::isfinite(sphericity), "the sphere taken from the server is finite");
    return 0;
}
