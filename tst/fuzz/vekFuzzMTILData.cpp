// The capture writer on measured data made from the bytes: surface points, points and line
// points with any finite values, weights, tolerances and comments, and circles and spheres
// holding such points. Invariant: the written statements read back without error to the
// values written (every item the writer kept), and written again give the same text.

#include "vekArc.h"
#include "vekDataTag.h"
#include "vekErrorMGR.h"
#include "vekFuzzCaptureData.h"
#include "vekMeasCircle850.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataPTR.h"
#include "vekMeasuredTolerance.h"
#include "vekSphereNew.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// Reads the bytes in order; zeros once they run out.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A finite double: eight bytes as they are, or a small number when they are not finite.
    double Number()
    {
        uint8_t raw[8] = {};
        for (uint8_t& b : raw)
            b = Byte();
        double value = 0.0;
        std::memcpy(&value, raw, sizeof value);
        return std::isfinite(value) ? value : static_cast<double>(static_cast<int8_t>(raw[0]));
    }
    std::string Text()
    {
        std::string text;
        for (int length = Byte() % 12; length > 0; --length)
        {
            const char c = static_cast<char>(Byte());
            text += c >= 0x20 && c < 0x7f ? c : 'x';
        }
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

void SetCommon(vekMeasuredData& item, Bytes& bytes)
{
    const uint8_t flags = bytes.Byte();
    if ((flags & 1) != 0)
        item.SetTolerance(vekMeasuredTolerance(bytes.Number(), bytes.Number()));
    if ((flags & 2) != 0)
        item.SetWeight(bytes.Number());
    if ((flags & 4) != 0)
    {
        vekStringArray comments;
        comments.Add(vekString(bytes.Text().c_str()));
        item.SetComments(comments);
    }
}

vekMeasuredDataPTR MakePoint(Bytes& bytes, uint8_t kind)
{
    vekMeasSinglePt* point = nullptr;
    vekMeasuredDataPTR item;
    if (kind % 3 == 0)
        item = vekMeasuredDataPTR(point = new vekMeasSurfPt800());
    else if (kind % 3 == 1)
        item = vekMeasuredDataPTR(point = new vekMeasPt830());
    else
        item = vekMeasuredDataPTR(point = new vekMeasLine840());
    const vekCoordinate nominal(bytes.Number(), bytes.Number(), bytes.Number());
    const vekVector vector(bytes.Number(), bytes.Number(), bytes.Number());
    const double offset = bytes.Number();
    const vekCoordinate measured(bytes.Number(), bytes.Number(), bytes.Number());
    point->Set(nominal, vector, offset, measured, bytes.Number());
    SetCommon(*point, bytes);
    return item;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes bytes(data, size);
    vekMeasuredDataCO items;
    int tag = 1;
    for (int n = 0; n < 16 && !bytes.AtEnd(); ++n)
    {
        const uint8_t kind = bytes.Byte();
        vekMeasuredDataPTR item;
        if (kind % 5 < 3)
            item = MakePoint(bytes, kind);
        else
        {
            vekMeasMultiPt* feature = nullptr;
            if (kind % 5 == 3)
            {
                auto* circle = new vekMeasCircle850();
                item = vekMeasuredDataPTR(feature = circle);
                vekArc nominal;
                nominal.SetCenter(vekCoordinate(bytes.Number(), bytes.Number(), bytes.Number()));
                nominal.SetAxis(vekVector(bytes.Number(), bytes.Number(), bytes.Number()));
                nominal.SetRadius(bytes.Number());
                circle->SetNominalCircle(nominal);
            }
            else
            {
                auto* sphere = new vekMeasSphere860();
                item = vekMeasuredDataPTR(feature = sphere);
                vekSphereNew nominal;
                nominal.SetCenter(vekCoordinate(bytes.Number(), bytes.Number(), bytes.Number()));
                nominal.SetRadius(bytes.Number());
                sphere->SetNominalSphere(nominal);
            }
            SetCommon(*feature, bytes);
            for (int points = bytes.Byte() % 8, number = 1; points > 0; --points, ++number)
            {
                // Points inside a feature are surface points numbered from 1, as the reader
                // makes them (the writer numbers the first written point 1).
                vekMeasuredDataPTR point = MakePoint(bytes, 0);
                point.GetData()->SetTag(vekDataTag(number));
                feature->GetPoints().AddPTR(point);
            }
        }
        item.GetData()->SetTag(vekDataTag(tag++));
        items.AddPTR(item);
    }
    vekFuzzCapture::CheckRoundTrip(items, "written.msr");
    vekErrorMGR::ClearErrors();
    return 0;
}
