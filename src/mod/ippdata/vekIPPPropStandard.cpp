/*
 * Holds the Act, Min, Max and Def values of one property and moves them between session elements,
 * configuration files, parameter lists and a settings tree. Min and Max bound Act and Def: the
 * session and configuration loaders and the setters use the virtual Clamp, so a derived class can
 * change the rule, while ReadFromTree and LoadFromParameters store what they find. Loading starts
 * Act from Def. AddToTree builds the branch, and the setters write changed values back to it.
 */
#include "vekIPPPropStandard.h"

#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPClamp.h"
#include "vekIPPPropTree.h"
#include "vekParameterList.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

#include <cstdio>
#include <cstring>

namespace
{
// The order must match the ACT, MIN, MAX and DEF indexes: m_values is filled in this order and the
// names are picked by the same index.
const char* const VALUE_NAMES[4] = {"Act", "Min", "Max", "Def"};

// The configuration key of a value: Act is kept under "Def".
const char* ConfigKey(int index)
{
    return VALUE_NAMES[index == vekIPPPropStandard::ACT ? vekIPPPropStandard::DEF : index];
}

void WriteConfigValue(vekConfig& config, const char* key, const vekProperty& value)
{
    switch (value.GetType())
    {
    case vekProperty::TYPE_INT:
        config.WriteInt(key, value.GetInt());
        break;
    case vekProperty::TYPE_BOOL:
        config.WriteBool(key, value.GetBool(), vekCONFIG_TRUE_FALSE);
        break;
    case vekProperty::TYPE_STRING:
        config.WriteString(key, value.GetString());
        break;
    default:
    {
        // Doubles, and types not named above, go out as text with ten decimals: 2.5 becomes
        // "2.5000000000".
        char text[64];
        std::snprintf(text, sizeof text, "%.10f", value.GetDouble());
        config.WriteString(key, text);
        break;
    }
    }
}

// Splits "Block.Leaf" into the block and the leaf; a name without exactly one "." is all leaf.
bool SplitName(const vekString& name, vekString& block, vekString& leaf)
{
    const int dot = name.FindChar('.');
    // The first and the last dot must be the same one. "ScanPar.Speed" gives "ScanPar" and
    // "Speed"; "A.B.C" has dots at 1 and 3 and stays whole as the leaf, with block untouched.
    if (dot < 0 || name.FindChar('.', true) != dot)
    {
        leaf = name;
        return false;
    }
    block = vekString(name.GetString(), dot);
    leaf = vekString(name.GetString() + dot + 1);
    return true;
}
} // namespace

const vekClassInfo vekIPPPropStandard::s_classInfo("vekIPPPropStandard", &vekIPPPropStandard::CreateDefault);

vekIPPPropStandard::vekIPPPropStandard() : vekIPPPropBase(PROP_STANDARD, "Prop", 1, vekMask())
{
    for (const char* name : VALUE_NAMES)
        m_values.Add(vekProperty(name, 0.0));
}

vekIPPPropStandard::vekIPPPropStandard(const vekString& name, int commandsMask)
    : vekIPPPropBase(PROP_STANDARD, name, commandsMask, vekDBTYPE_IPPTOOLVALUE)
{
    for (const char* valueName : VALUE_NAMES)
        m_values.Add(vekProperty(valueName, 0.0));
    SetConfigSection(name);
}

vekIPPPropStandard::vekIPPPropStandard(const vekString& name, const vekProperty& min, const vekProperty& max,
                                       const vekProperty& def, int commandsMask)
    : vekIPPPropBase(PROP_STANDARD, name, commandsMask, vekDBTYPE_IPPTOOLVALUE)
{
    // In the order of VALUE_NAMES, with Act starting as Def. The values are stored as given,
    // without clamping.
    const vekProperty* sources[4] = {&def, &min, &max, &def};
    for (int i = 0; i < 4; ++i)
    {
        // The stored value needs its own name, whatever the caller's property is called, because
        // the tree and GetValueText find it by that name.
        vekProperty value{vekString(VALUE_NAMES[i])};
        value.Assign(*sources[i]);
        m_values.Add(value);
    }
    SetConfigSection(name);
}

const vekClassInfo* vekIPPPropStandard::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropStandard::CreateDefault()
{
    return new vekIPPPropStandard();
}

void vekIPPPropStandard::SaveElement(vekDataSaver& writer, const char* typeName, bool withMask, const vekClassBase* choices,
                                     vekSessionSaver& saver) const
{
    writer.BeginSection("IPPProp");
    writer.SetAttribute("type", typeName);
    writer.SetAttribute("name", GetName().GetString());
    if (withMask)
    {
        char mask[16];
        std::snprintf(mask, sizeof mask, "%d", GetCommandsMask());
        writer.SetAttribute("mask", mask);
    }
    // The choices go ahead of the values; a null pointer leaves them out, as for the plain
    // standard property.
    if (choices != nullptr)
        saver.SaveObject(choices, "");
    for (int index : {MIN, MAX, DEF})
        writer.WriteProperty(Value(index));
    writer.EndSection();
}

void vekIPPPropStandard::Save(vekSessionSaver& saver) const
{
    if (vekDataSaver* writer = saver.GetWriter())
        SaveElement(*writer, "vekIPPPropStandard", true, nullptr, saver);
}

void vekIPPPropStandard::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    const bool entered = EnterElement(*reader);
    LoadElement(*reader);
    if (entered)
        reader->LeaveSection();
}

void vekIPPPropStandard::LoadElement(vekDataLoader& reader)
{
    vekString text;
    if (reader.GetAttribute("name", text))
        SetName(text);
    int mask = 0;
    // A missing, blank or unreadable mask keeps the present one.
    if (reader.GetAttribute("mask", text) && !text.IsBlank() && text.GetAsInteger(mask))
        SetCommandsMask(mask);
    for (int index : {MIN, MAX, DEF})
        reader.ReadProperty(Value(index));
    // Act is not taken from the element, so it gets Def; this has to come before ClampValues,
    // which then holds both to the limits just read.
    Value(ACT).Assign(Value(DEF));
    SetConfigSection(GetName());
    ClampValues(false);
}

void vekIPPPropStandard::LoadFromConfig(const char* fileName)
{
    vekConfig config(fileName, "DEFAULT");
    config.SetSection(GetConfigSection());
    for (int i = 0; i < 4; ++i)
    {
        const char* key = ConfigKey(i);
        if (!config.HasKey(key))
            continue;
        vekProperty& value = Value(i);
        // The type already held picks the reader and does not change: an integer Max stays an
        // integer.
        switch (value.GetType())
        {
        case vekProperty::TYPE_BOOL:
            value.SetBool(config.ReadBool(key, value.GetBool()));
            break;
        case vekProperty::TYPE_INT:
            value.SetInt(config.ReadInt(key, value.GetInt()));
            break;
        case vekProperty::TYPE_STRING:
            value.SetString(config.ReadString(key, value.GetString().GetString()));
            break;
        default:
            value.SetDouble(config.ReadDouble(key, value.GetDouble()));
            break;
        }
    }
    ClampValues(false);
}

void vekIPPPropStandard::SaveToConfig(const char* fileName)
{
    vekConfig config(fileName, "DEFAULT", vekCONFIG_WRITE);
    config.SetSection(GetConfigSection());
    // Act is left out: a changed Act is gone after the next LoadFromConfig, which fills it from
    // the "Def" entry.
    for (int index : {MIN, MAX, DEF})
        WriteConfigValue(config, VALUE_NAMES[index], Value(index));
}

void vekIPPPropStandard::SaveToConfig(const char* fileName, const char* section)
{
    vekConfig config(fileName, "DEFAULT", vekCONFIG_WRITE);
    config.SetSection(section);
    for (int index : {MIN, MAX, DEF})
    {
        // The name goes before the key so that several properties can share a section: "Speed"
        // writes "SpeedMin", "SpeedMax" and "SpeedDef".
        vekString key(GetName());
        key += VALUE_NAMES[index];
        WriteConfigValue(config, key, Value(index));
    }
}

void vekIPPPropStandard::AddToTree(vekTree* tree)
{
    if (tree == nullptr)
        return;
    vekString block;
    vekString leaf;
    vekTree* parent = tree;
    // A "Block.Leaf" name needs the block's node in the tree already; without it nothing is added.
    if (SplitName(GetName(), block, leaf))
        parent = vekTreeHelper(tree).FindNode(block);
    if (parent == nullptr)
        return;
    vekTree* branch = parent->FindByPath(leaf);
    const bool newBranch = branch == nullptr;
    if (newBranch)
    {
        vekTreeHelper parentHelper(parent);
        branch = parentHelper.AddBranch(leaf, 0, vekIPPPropTree::NOT_SAVED);
        if (branch == nullptr)
            return;
        // The type bits are taken out of the mask so that this call leaves the branch's type
        // alone.
        branch->GetTreeData()->SetDataMaskBits(static_cast<uint32_t>(m_branchDataMask) & ~vekTREEDATA_TYPE, true);
    }
    vekTreeHelper helper(branch);
    if (newBranch)
        vekIPPPropTree::StampValueNodes(helper, GetDBType());
    for (int i = 0; i < 4; ++i)
    {
        const vekProperty& value = Value(i);
        // A node that is already there just gets the value, so calling again refreshes the branch
        // and adds what is missing.
        if (branch->FindByPath(value.GetName()) != nullptr)
        {
            helper.SetProperty(value);
            continue;
        }
        if (helper.AddProperty(value) == nullptr)
            continue;
        if (i == ACT)
            helper.SetChildDataMaskBits("Act", static_cast<int>(vekTREEDATA_VALUE_EDIT), m_actEditable);
        OnValueNodeAdded(helper, value);
    }
    OnValueNodesDone(helper);
}

void vekIPPPropStandard::OnValueNodeAdded(vekTreeHelper&, const vekProperty&)
{
}

void vekIPPPropStandard::OnValueNodesDone(vekTreeHelper&)
{
}

vekTree* vekIPPPropStandard::FindBranch(vekTree* tree) const
{
    if (tree == nullptr)
        return nullptr;
    vekString block;
    vekString leaf;
    vekTreeHelper helper(tree);
    if (!SplitName(GetName(), block, leaf))
        return helper.FindNode(leaf);
    vekTree* parent = helper.FindNode(block);
    return parent != nullptr ? parent->FindByPath(leaf) : nullptr;
}

void vekIPPPropStandard::ReadFromTree(vekTree* tree)
{
    vekTree* branch = FindBranch(tree);
    if (branch == nullptr)
        return;
    vekTreeHelper helper(branch);
    for (int i = 0; i < 4; ++i)
    {
        // A value without a node keeps what it held. Nothing is clamped here.
        vekProperty read;
        if (helper.GetProperty(VALUE_NAMES[i], read))
            Value(i).Assign(read);
    }
}

void vekIPPPropStandard::LoadFromParameters(const vekParameterList& parameters)
{
    for (int i = 0; i < 4; ++i)
    {
        // The key joins the section and the value name: with the section "Speed", Max is looked up
        // as "SpeedMax", and both Act and Def as "SpeedDef".
        vekString key(GetConfigSection());
        key += ConfigKey(i);
        if (!parameters.HasParameter(key))
            continue;
        vekProperty& value = Value(i);
        switch (value.GetType())
        {
        case vekProperty::TYPE_BOOL:
            value.SetBool(parameters.GetBool(key));
            break;
        case vekProperty::TYPE_INT:
            value.SetInt(parameters.GetInt(key));
            break;
        case vekProperty::TYPE_STRING:
            value.SetString(parameters.GetValue(key));
            break;
        default:
            value.SetDouble(parameters.GetDouble(key));
            break;
        }
    }
}

void vekIPPPropStandard::UpdateFromParameters(const vekParameterList& parameters, vekTree* tree)
{
    const vekPropertyCO& given = parameters.GetProperties();
    // Limits come before Def, so Def is held to the new range: with 0 to 10 stored, and Max 50 and
    // Def 20 given, Def stays 20, where the old Max would have cut it to 10. Min may exceed the
    // old Max for a moment, since SetMin does not clamp it.
    if (const vekProperty* min = given.Find("Min"))
        SetMin(tree, *min);
    if (const vekProperty* max = given.Find("Max"))
        SetMax(tree, *max);
    if (const vekProperty* def = given.Find("Def"))
        SetDef(tree, *def);
    AddToTree(tree);
}

void vekIPPPropStandard::EnumProp(const vekString& filter, vekStringArray& lines, bool all)
{
    const vekString& name = GetName();
    vekString listed;
    if (filter.IsEmpty())
    {
        // With no filter, a dotted name belongs to its block and is listed only when all is set.
        if (!all && name.FindChar('.') >= 0)
            return;
        listed = name;
    }
    else
    {
        vekString prefix(filter);
        prefix += ".";
        // The dot in the prefix keeps the filter "Scan" from matching "ScanPar.Speed", and the
        // length test wants at least one character after it. The filter "ScanPar" lists that name
        // as "Speed".
        if (name.Length() <= prefix.Length() || std::strncmp(name.GetString(), prefix.GetString(), prefix.Length()) != 0)
            return;
        listed = vekString(name.GetString() + prefix.Length());
    }
    if (all)
    {
        for (const char* part : {"Min", "Max", "Act", "Def"})
        {
            vekString line;
            line.Format("\"%s.%s\",\"Number\"", listed.GetString(), part);
            lines.Add(line);
        }
    }
    lines.Add(vekIPPPropTree::EnumLine(listed, "Property"));
    lines.Add(vekIPPPropTree::EnumLine(listed, "Number"));
}

bool vekIPPPropStandard::Clamp(vekProperty& property) const
{
    // Without both limits there is nothing to hold the value to.
    if (Value(MIN).GetType() == vekProperty::TYPE_EMPTY || Value(MAX).GetType() == vekProperty::TYPE_EMPTY)
        return true;
    // Other types, such as text, stay unchanged and count as inside.
    const int type = property.GetType();
    if (type != vekProperty::TYPE_DOUBLE && type != vekProperty::TYPE_INT)
        return true;
    return ClampProperty(Value(MIN), Value(MAX), property);
}

bool vekIPPPropStandard::GetValueText(vekString& text, const char* valueName, const vekValueFormat& format) const
{
    const int index = m_values.IndexOf(valueName);
    if (index < 0)
        return false;
    text = Value(index).GetValueText(format);
    return true;
}

void vekIPPPropStandard::ClampValues(bool withMin)
{
    // Min comes first, so Act and Def are held against the Min just stored. SetMax asks for Min
    // too, as a lower Max can fall below it.
    for (int index : {MIN, ACT, DEF})
    {
        if (index == MIN && !withMin)
            continue;
        // A copy, because Clamp reads the stored limits while it changes its argument, and for Min
        // the two would be the same object.
        vekProperty value(Value(index));
        Clamp(value);
        Value(index).Assign(value);
    }
}

void vekIPPPropStandard::UpdateNodes(vekTree* tree) const
{
    vekTree* branch = FindBranch(tree);
    if (branch == nullptr)
        return;
    vekTreeHelper helper(branch);
    for (int i = 0; i < 4; ++i)
        if (branch->FindByPath(VALUE_NAMES[i]) != nullptr)
            helper.SetProperty(Value(i));
}

// The caller is not told when the value was cut: with the limits 0 and 10, 12 is stored as 10. A
// null tree is allowed and changes just the property.
void vekIPPPropStandard::SetAct(vekTree* tree, const vekProperty& property)
{
    vekProperty value(property);
    Clamp(value);
    Value(ACT).Assign(value);
    UpdateNodes(tree);
}

void vekIPPPropStandard::SetMin(vekTree* tree, const vekProperty& property)
{
    Value(MIN).Assign(property);
    ClampValues(false);
    UpdateNodes(tree);
}

void vekIPPPropStandard::SetMax(vekTree* tree, const vekProperty& property)
{
    Value(MAX).Assign(property);
    ClampValues(true);
    // Unlike the other setters, this one also adds a missing branch or node, as AddToTree both
    // builds and refreshes.
    AddToTree(tree);
}

void vekIPPPropStandard::SetDef(vekTree* tree, const vekProperty& property)
{
    vekProperty value(property);
    Clamp(value);
    Value(DEF).Assign(value);
    UpdateNodes(tree);
}

void vekIPPPropStandard::ClampBranchValues(vekTree* node) const
{
    if (node == nullptr)
        return;
    vekTreeHelper helper(node);
    vekProperty values[4];
    // All four values must be read before a node is changed; if one is missing, the branch stays
    // as it was. The property's own values are neither used nor altered.
    for (int i = 0; i < 4; ++i)
        if (!helper.GetProperty(VALUE_NAMES[i], values[i]))
            return;
    for (int index : {MIN, DEF, ACT})
        ClampProperty(values[MIN], values[MAX], values[index]);
    for (const vekProperty& value : values)
        helper.SetProperty(value);
}

void vekIPPPropStandard::SaveValue(vekDataSaver& writer) const
{
    writer.BeginSection(GetConfigSection());
    for (int index : {MIN, MAX, DEF, ACT})
        writer.WriteProperty(Value(index));
    writer.EndSection();
}

bool vekIPPPropStandard::LoadValue(vekDataLoader& reader, const char* section)
{
    // The section has to be the one SaveValue wrote, which carries the property's config section
    // as its name. When it is missing, the values stay as they were.
    if (!reader.EnterSection(section))
        return false;
    for (int index : {MIN, MAX, DEF})
        reader.ReadProperty(Value(index));
    reader.LeaveSection();
    Value(ACT).Assign(Value(DEF));
    ClampValues(false);
    return true;
}
