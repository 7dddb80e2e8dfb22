#pragma once
// The output side of the I++ command objects: where data, error and response lines for the
// client go, the client's report formats and the data filters that go with them. The
// implementation chooses the line formats, the formats and the filters.

class vekCoordinateSystem;
class vekDataFilter;
class vekError;
class vekString;
class vekTokenCO;

class vekOutputHDLRBase
{
public:
    vekOutputHDLRBase() = default;
    vekOutputHDLRBase(const vekOutputHDLRBase&) = delete;
    vekOutputHDLRBase& operator=(const vekOutputHDLRBase&) = delete;

    // A data line for the client under the tag.
    virtual void WriteData(const vekString& tag, const vekString& text) = 0;
    // The longest line the output takes.
    virtual int GetMaxCount() = 0;
    // The tokens of the first (scan) and second (point-measurement) report format.
    virtual vekTokenCO& GetFormat1() = 0;
    virtual vekTokenCO& GetFormat2() = 0;
    // Told the rotary value of each point about to be formatted, with the coordinate system
    // of its data; may do nothing.
    virtual void OnRotaryValue(double rotaryValue, const vekCoordinateSystem* coordinateSystem) = 0;
    // An error line for the client under the tag.
    virtual void WriteError(const vekString& tag, const vekError& error) = 0;
    // A response line for the client under the tag.
    virtual void WriteResponse(const vekString& tag, const vekString& text) = 0;
    // The filters for the data of the first and second format; owned by the handler.
    virtual vekDataFilter* GetFilter1() = 0;
    virtual vekDataFilter* GetFilter2() = 0;
    virtual ~vekOutputHDLRBase();
};
