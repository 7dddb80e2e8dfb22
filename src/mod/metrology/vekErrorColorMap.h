#pragma once
// Display colours of measurement errors: by the error's tolerance class, and by the band a
// value lies in. The shared map holds five rows (above, within, below the tolerance, and
// the two warning zones); bands added later are searched first.

#include "vekColorCO.h"
#include "vekMeasuredToleranceCO.h"

class vekColor;
class vekMeasuredError;

class vekErrorColorMap : public vekColorCO
{
public:
    // The five rows of the table.
    vekErrorColorMap();
    ~vekErrorColorMap() override;

    // The map the measured errors use, built on first use, for the whole run.
    static const vekErrorColorMap& GetShared();

    // Appends a band colour, a class colour and the band between the two limits (either
    // order); true.
    bool AddRow(const vekColor& bandColour, double limit1, const vekColor& classColour, double limit2);
    // The class colour of the error's tolerance class.
    vekColor GetColourForError(const vekMeasuredError& error) const;
    // The colour of the last-added band that holds the value more than 1e-8 inside its
    // limits; the first row's colour when none does.
    vekColor GetColourForValue(double value) const;
    int GetClassColourCount() const { return m_classColours.GetCount(); }

private:
    vekColorCO m_classColours;
    vekMeasuredToleranceCO m_bands;
};
