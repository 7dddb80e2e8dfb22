#pragma once
// Writes measured points as the text of I++ data responses. Each accepted point becomes one
// record: the fields of the report format in order, each followed by ",", the point and its
// direction first converted into the handler's coordinate system. Records collect in the
// line buffer; a line goes to the output handler under the tag, without its trailing comma,
// once GetPointsPerLine points are in it, or earlier when the next record would not fit the
// output's longest line. Whatever is still buffered is sent when the handler is destroyed.
// Derived handlers choose the format, the batch size and the text of each field.

#include "vekScanDataHDLR.h"
#include "vekString.h"

#include <memory>

class vekCoordinate;
class vekCoordinateSystem;
class vekIPPRecordText;
class vekToken;
class vekTokenCO;
class vekVector;

class vekIPPDataHDLR : public vekScanDataHDLR
{
public:
    // The output handler and the filter are not owned and must outlive the handler; a null
    // output handler makes a handler that writes nothing.
    vekIPPDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler, vekDataFilter* filter);
    // Sends what is still buffered.
    ~vekIPPDataHDLR() override;

    virtual int GetPointsPerLine() = 0;
    // Formats the point into the line buffer (sending the line first when it would not fit).
    virtual void AddPoint(vekScanData& data);
    // Sends the buffered line, if any, and starts an empty one.
    virtual void Flush();
    virtual const vekTokenCO& GetFormat() = 0;

    virtual vekString FormatX(double x) = 0;
    virtual vekString FormatY(double y) = 0;
    virtual vekString FormatZ(double z) = 0;
    virtual vekString FormatIJK(const vekVector& ijk) = 0;
    virtual vekString FormatER(double radius) = 0;
    virtual vekString FormatQ(short q) = 0;
    virtual vekString FormatIJKAct(int ijkAct) = 0;
    virtual vekString FormatR(double r) = 0;
    virtual vekString FormatTool(const vekToken& token, vekScanData& data) = 0;
    virtual vekString FormatRotationalCorrections(double a, double b, double c) = 0;
    // Appends the token's field of the point (already in the handler's coordinate system)
    // to the record: by default the text of the matching Format call, nothing for an
    // unknown field. A handler may write its values straight into the record instead.
    virtual void AppendField(vekIPPRecordText& record, const vekToken& token, vekScanData& data,
                             const vekCoordinate& point, const vekVector& direction);

    // The batch of the scan-data handler base is the points of one line.
    int GetRequiredCount() override { return GetPointsPerLine(); }
    void StoreData(vekScanData& data) override { AddPoint(data); }
    bool Output() override;

    const vekString& GetTag() const { return m_tag; }
    vekCoordinateSystem& GetCoordinateSystem() { return *m_coordinateSystem; }
    const vekCoordinateSystem& GetCoordinateSystem() const { return *m_coordinateSystem; }
    // The names the tests use for GetCoordinateSystem.
    vekCoordinateSystem& GetCsy() { return *m_coordinateSystem; }
    const vekCoordinateSystem& GetCsyConst() const { return *m_coordinateSystem; }

    // The head angle that a "Tool.A()", "Tool.B()" or "Tool.C()" token names ("Tool.Alignment()"
    // reads as A); false for any other letter.
    static bool GetToolAngle(const vekToken& token, vekScanData& data, char& letter, double& angle);

protected:
    // The format of a handler without an output handler.
    static const vekTokenCO& EmptyFormat();

private:
    vekString m_tag;
    std::unique_ptr<vekCoordinateSystem> m_coordinateSystem;
};
