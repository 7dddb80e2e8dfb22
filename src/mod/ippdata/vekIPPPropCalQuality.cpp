/*
 * Specialises the standard property for calibration-quality figures: the constructor with values
 * sets the access and database type, and the rest of the behaviour is inherited. Saving goes
 * through the base class's SaveElement.
 */
#include "vekIPPPropCalQuality.h"

#include "vekClassInfo.h"
#include "vekDBTypeTable.h"
#include "vekSessionSaver.h"

const vekClassInfo vekIPPPropCalQuality::s_classInfo("vekIPPPropCalQuality", &vekIPPPropCalQuality::CreateDefault,
                                                     &vekIPPPropStandard::s_classInfo);

vekIPPPropCalQuality::vekIPPPropCalQuality() = default;

vekIPPPropCalQuality::vekIPPPropCalQuality(const vekString& name, const vekProperty& min, const vekProperty& max,
                                           const vekProperty& def, int commandsMask)
    : vekIPPPropStandard(name, min, max, def, commandsMask)
{
    SetReadOnly(true);
    SetActEditable(false);
    SetDBType(vekDBTYPE_CALQUALITYVALUE);
}

void vekIPPPropCalQuality::Save(vekSessionSaver& saver) const
{
    // The type written must equal the name registered in s_classInfo, because vekIPPPropCO::Load
    // looks the class up by it. Without a writer nothing is saved.
    if (vekDataSaver* writer = saver.GetWriter())
        SaveElement(*writer, "vekIPPPropCalQuality", false, nullptr, saver);
}

const vekClassInfo* vekIPPPropCalQuality::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropCalQuality::CreateDefault()
{
    return new vekIPPPropCalQuality();
}
