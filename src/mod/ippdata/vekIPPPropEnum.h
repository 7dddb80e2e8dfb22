#pragma once
// An I++ standard property whose values are named choices ("FixedHead", "AllAxes", ...):
// each choice is a property named by its display text holding the integer that stands for
// it. Act, Min, Max and Def hold choice names; in a settings tree every value is chosen from
// the list.

#include "vekIPPPropStandard.h"
#include "vekStringArray.h"

class vekIPPPropEnum : public vekIPPPropStandard
{
public:
    // As the default standard property, without choices.
    vekIPPPropEnum();
    // The standard property with the commands mask plus ENUMERATED; the choices are copied and
    // their names become the display texts, in order.
    vekIPPPropEnum(const vekString& name, const vekProperty& min, const vekProperty& max, const vekProperty& def,
                   const vekPropertyCO& choices, int commandsMask);

    // The standard element with the type "vekIPPPropEnum" and the choices after "mask";
    // Load reads the choices and the standard part and rebuilds the display texts.
    void Save(vekSessionSaver& saver) const override;
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    // For an Act that holds a choice name: the value (an integer, or a choice name) is held
    // between the integers of the choices named by Min and Max and becomes the name of the
    // choice of that integer; true when it was inside. A name that is no choice becomes
    // Def's name (false). Otherwise the standard rule.
    bool Clamp(vekProperty& property) const override;
    // The integer of the choice that the named value names, by the format; the standard
    // text when there are no choices or the value names none.
    bool GetValueText(vekString& text, const char* valueName, const vekValueFormat& format) const override;

    const vekStringArray& GetDisplayTexts() const { return m_displayTexts; }
    const vekPropertyCO& GetChoices() const { return m_choices; }
    // The names the tests use for GetDisplayTexts and Clamp.
    const vekStringArray& GetValueNames() const { return m_displayTexts; }
    bool ValidateValue(vekProperty& property) const { return Clamp(property); }

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    void OnValueNodeAdded(vekTreeHelper& branch, const vekProperty& value) override;
    void OnValueNodesDone(vekTreeHelper& branch) override;

private:
    vekStringArray m_displayTexts;
    vekPropertyCO m_choices;

    // The integer of the choice of that name; false when none has it.
    bool ChoiceValue(const vekString& name, int& value) const;
    void RebuildDisplayTexts();
};
