/*
 * Keeps a standard property's values as choice names and turns them into the choices' integers and
 * back. The base class stores and shows the values; this class adds the choice list to the saved
 * element, clamps by the choices' integers and turns the value nodes into choice lists. The base
 * reaches Clamp here through its virtual call, so the choices must be in place before the base
 * loads or clamps values. m_displayTexts is derived from m_choices and is rebuilt whenever they
 * are set or loaded.
 */
#include "vekIPPPropEnum.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekIPPClamp.h"
#include "vekIPPPropTree.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropEnum::s_classInfo("vekIPPPropEnum", &vekIPPPropEnum::CreateDefault,
                                               &vekIPPPropStandard::s_classInfo);

// Min and Max are named only by the commands mask bits below: LOCK_MIN locks Min, LOCK_MAX Max.
static constexpr int LOCK_MIN = 0x80;
static constexpr int LOCK_MAX = 0x40;
static constexpr int ENUMERATED = 0x800;

vekIPPPropEnum::vekIPPPropEnum() = default;

vekIPPPropEnum::vekIPPPropEnum(const vekString& name, const vekProperty& min, const vekProperty& max,
                               const vekProperty& def, const vekPropertyCO& choices, int commandsMask)
    : vekIPPPropStandard(name, min, max, def, commandsMask | ENUMERATED), m_choices(choices)
{
    RebuildDisplayTexts();
}

const vekClassInfo* vekIPPPropEnum::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropEnum::CreateDefault()
{
    return new vekIPPPropEnum();
}

void vekIPPPropEnum::RebuildDisplayTexts()
{
    m_displayTexts.RemoveAll();
    for (int i = 0; i < m_choices.GetCount(); ++i)
        m_displayTexts.Add(m_choices.GetAt(i)->GetName());
}

void vekIPPPropEnum::Save(vekSessionSaver& saver) const
{
    if (vekDataSaver* writer = saver.GetWriter())
        SaveElement(*writer, "vekIPPPropEnum", true, &m_choices, saver);
}

void vekIPPPropEnum::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    const bool entered = EnterElement(*reader);
    m_choices.Reset();
    if (reader->EnterSection(m_choices.GetClassInfo()->GetName()))
    {
        m_choices.Load(loader);
        reader->LeaveSection();
    }
    // Comes after the choices: LoadElement ends by clamping Act and Def, and Clamp looks their
    // names up in m_choices.
    LoadElement(*reader);
    RebuildDisplayTexts();
    if (entered)
        reader->LeaveSection();
}

bool vekIPPPropEnum::ChoiceValue(const vekString& name, int& value) const
{
    const vekProperty* choice = m_choices.Find(name);
    if (choice == nullptr)
        return false;
    value = choice->GetInt();
    return true;
}

bool vekIPPPropEnum::Clamp(vekProperty& property) const
{
    // Act's type decides, not that of the value passed in, so an integer offered to a property of
    // names can still become a name.
    if (Value(ACT).GetType() != vekProperty::TYPE_STRING)
        return vekIPPPropStandard::Clamp(property);
    int low = 0;
    int high = 0;
    // Unless both limits name a choice there is no range, so the value is left as it is and counts
    // as inside.
    if (!ChoiceValue(Value(MIN).GetString(), low) || !ChoiceValue(Value(MAX).GetString(), high))
        return true;
    int number = 0;
    if (property.GetType() == vekProperty::TYPE_STRING)
    {
        if (!ChoiceValue(property.GetString(), number))
        {
            property.SetString(Value(DEF).GetString());
            return false;
        }
    }
    else
        number = property.GetInt();
    const bool inside = ClampInt(low, high, number);
    // Turns the held integer back into a name; the first choice with it wins. With A=0, B=1, C=2,
    // Min "A" and Max "B", the value "C" gives 2, is held to 1 and becomes "B". An integer that no
    // choice has leaves the property unchanged.
    for (int i = 0; i < m_choices.GetCount(); ++i)
        if (m_choices.GetAt(i)->GetInt() == number)
        {
            property.SetString(m_choices.GetAt(i)->GetName());
            break;
        }
    return inside;
}

bool vekIPPPropEnum::GetValueText(vekString& text, const char* valueName, const vekValueFormat& format) const
{
    const int index = GetValues().IndexOf(valueName);
    if (index < 0)
        return false;
    const vekProperty* choice =
        m_choices.GetCount() > 0 && Value(index).GetType() == vekProperty::TYPE_STRING ? m_choices.Find(Value(index).GetString()) : nullptr;
    if (choice == nullptr)
        return vekIPPPropStandard::GetValueText(text, valueName, format);
    text = choice->GetValueText(format);
    return true;
}

void vekIPPPropEnum::OnValueNodeAdded(vekTreeHelper& branch, const vekProperty& value)
{
    branch.SetChildEditMode(value.GetName(), vekIPPPropTree::EDIT_CHOICE_LIST);
}

void vekIPPPropEnum::OnValueNodesDone(vekTreeHelper& branch)
{
    const int valueEdit = static_cast<int>(vekTREEDATA_VALUE_EDIT);
    branch.SetChildDataMaskBits("Act", valueEdit, IsActEditable());
    // A lock bit takes editing away from the node; a clear one leaves the node as it was.
    if ((GetCommandsMask() & LOCK_MIN) != 0)
        branch.SetChildDataMaskBits("Min", valueEdit, false);
    if ((GetCommandsMask() & LOCK_MAX) != 0)
        branch.SetChildDataMaskBits("Max", valueEdit, false);
}
