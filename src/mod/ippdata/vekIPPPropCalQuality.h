#pragma once
// A calibration-quality figure as an I++ standard property: read-only, its Act value locked
// in the settings tree, of the database type "CalibrationQualityValue".

#include "vekIPPPropStandard.h"

class vekIPPPropCalQuality : public vekIPPPropStandard
{
public:
    // As the default standard property.
    vekIPPPropCalQuality();
    vekIPPPropCalQuality(const vekString& name, const vekProperty& min, const vekProperty& max, const vekProperty& def,
                         int commandsMask);

    // The standard element with the type "vekIPPPropCalQuality" and without "mask"; it loads
    // with the standard Load.
    void Save(vekSessionSaver& saver) const override;
    const vekClassInfo* GetClassInfo() const override;

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
};
