#pragma once
// Reads the Data() text of a surface-profile scan request, section by section as its
// Format() list prescribes, into surface-profile sections: each whole section is checked
// by the validator and converted (with the head orientation chosen from its alignment
// vectors) into the profile. Fields the format does not carry come from the defaults.

#include "vekIPPDataParser.h"
#include "vekMask.h"

#include <memory>

class vekCoordinateSystem;
class vekHeadAngleCalculator;
class vekHeadOrientation;
class vekSurfaceProfileCO;
class vekSurfaceProfileParams;
class vekSurfaceProfileValidator;
class vekVector;

// Bits of the data-format mask: one per field the Format list names.
enum vekDataFormatBit
{
    vekDATAFORMAT_BIT_X = 1,
    vekDATAFORMAT_BIT_Y,
    vekDATAFORMAT_BIT_Z,
    vekDATAFORMAT_BIT_IJK,
    vekDATAFORMAT_BIT_PI,
    vekDATAFORMAT_BIT_PJ,
    vekDATAFORMAT_BIT_PK,
    vekDATAFORMAT_BIT_SI,
    vekDATAFORMAT_BIT_SJ,
    vekDATAFORMAT_BIT_SK
};

inline const vekMask vekDATAFORMAT_NONE;
inline const vekMask vekDATAFORMAT_X(vekDATAFORMAT_BIT_X);
inline const vekMask vekDATAFORMAT_Y(vekDATAFORMAT_BIT_Y);
inline const vekMask vekDATAFORMAT_Z(vekDATAFORMAT_BIT_Z);
inline const vekMask vekDATAFORMAT_IJK(vekDATAFORMAT_BIT_IJK);
inline const vekMask vekDATAFORMAT_PI(vekDATAFORMAT_BIT_PI);
inline const vekMask vekDATAFORMAT_PJ(vekDATAFORMAT_BIT_PJ);
inline const vekMask vekDATAFORMAT_PK(vekDATAFORMAT_BIT_PK);
inline const vekMask vekDATAFORMAT_SI(vekDATAFORMAT_BIT_SI);
inline const vekMask vekDATAFORMAT_SJ(vekDATAFORMAT_BIT_SJ);
inline const vekMask vekDATAFORMAT_SK(vekDATAFORMAT_BIT_SK);
inline const vekMask vekDATAFORMAT_PRIMARYALIGNMENT = vekDATAFORMAT_PI | vekDATAFORMAT_PJ | vekDATAFORMAT_PK;
inline const vekMask vekDATAFORMAT_SECONDARYALIGNMENT = vekDATAFORMAT_SI | vekDATAFORMAT_SJ | vekDATAFORMAT_SK;
inline const vekMask vekDATAFORMAT_HEADANGLE = vekDATAFORMAT_PRIMARYALIGNMENT | vekDATAFORMAT_SECONDARYALIGNMENT;

class vekProfileDataParser : public vekIPPDataParser
{
public:
    // The format and the calculator are not owned and must outlive the parser; the
    // orientation, axis vector and coordinate system are copied; the mode goes to the
    // converter. The data-format mask is taken from the format now.
    vekProfileDataParser(const vekTokenCO* format, vekHeadAngleCalculator* calculator,
                         const vekHeadOrientation& orientation, const vekVector& axis,
                         const vekCoordinateSystem& coordinateSystem, int mode);
    ~vekProfileDataParser() override;

    // The values every new section starts from; the section being read restarts from them.
    void SetDefaults(const vekSurfaceProfileParams& defaults);
    void SetDefaultParams(const vekSurfaceProfileParams& defaults) { SetDefaults(defaults); }
    // The collection that receives the sections (not owned).
    void SetProfile(vekSurfaceProfileCO* profile) { m_profile = profile; }
    void SetProfileCO(vekSurfaceProfileCO* profile) { SetProfile(profile); }
    vekSurfaceProfileCO* GetProfile() const { return m_profile; }
    // The validator of every section (not owned).
    void SetValidator(vekSurfaceProfileValidator* validator) { m_validator = validator; }
    vekSurfaceProfileValidator* GetValidator() const { return m_validator; }
    const vekSurfaceProfileParams& GetCurrent() const { return *m_current; }
    // The fields the format names (see vekDATAFORMAT_...), taken at construction.
    const vekMask& DataFormat() const { return m_dataFormat; }

    // A value that is no number is 3001. The tag is kept as read (0 included), so that
    // the validator reports a tag it does not accept instead of it being quietly changed.
    vekError ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed) override;
    // Validates the section, converts it into the profile and restarts from the defaults;
    // a failing section keeps its values. No profile or no validator is 3001.
    vekError OnRecordComplete() override;

private:
    static vekMask MakeDataFormat(const vekTokenCO* format);
    vekError StoreWord(const vekString& word, double value);

    vekHeadAngleCalculator* m_calculator;
    std::unique_ptr<vekSurfaceProfileParams> m_defaults;
    std::unique_ptr<vekHeadOrientation> m_orientation;
    std::unique_ptr<vekVector> m_axis;
    std::unique_ptr<vekCoordinateSystem> m_coordinateSystem;
    int m_mode;
    vekSurfaceProfileCO* m_profile;
    std::unique_ptr<vekSurfaceProfileParams> m_current;
    vekSurfaceProfileValidator* m_validator;
    vekMask m_dataFormat;
};
