#pragma once
// Writes the Data() text of a surface profile in the order of a Format() list: for every
// section, in order, one field per Format token, the point and its vector given in the
// maker's coordinate system, fields joined by "," with none after the last. Lengths use
// the length decimals of the unit settings, directions the edit decimals.

#include "vekString.h"

#include <memory>

class vekCoordinateSystem;
class vekError;
class vekSurfaceProfileCO;
class vekSurfaceProfileSection;
class vekToken;
class vekTokenCO;

class vekProfileDataMaker
{
public:
    // The format is not owned and must outlive the maker; the coordinate system is copied.
    vekProfileDataMaker(const vekTokenCO* format, const vekCoordinateSystem& coordinateSystem);
    vekProfileDataMaker(const vekProfileDataMaker&) = delete;
    vekProfileDataMaker& operator=(const vekProfileDataMaker&) = delete;
    ~vekProfileDataMaker();

    // Appends the profile's fields to the data text. A token that names no field it knows is
    // vekIPPUTILS_INVALID_FORMAT "<token> is an unknown Token for Format()": writing stops
    // there and the data text is left as it was before the call, so no text with missing fields
    // is ever handed on.
    vekError MakeData(const vekSurfaceProfileCO& profile);
    const vekString& GetData() const { return m_data; }
    void ClearData() { m_data.Clear(); }

private:
    // Appends the field of the token at index (with its trailing comma) and answers how many
    // tokens it took (3 for a "pi" or "si" triple, else 1); vekIPPUTILS_INVALID_FORMAT for an
    // unknown token.
    vekError AppendField(const vekSurfaceProfileSection& section, int index, vekString& text, int& taken) const;

    const vekTokenCO* m_format;
    std::unique_ptr<vekCoordinateSystem> m_coordinateSystem;
    vekString m_data;
};
