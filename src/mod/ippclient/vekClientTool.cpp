/*
 * Keeps a tool's properties in two places: a list records the names in order, a tree holds the
 * values. SetProperty writes both, and GetProperty looks the value up by a path made from the
 * dotted name. Saving, loading and copying go through GetProperties and SetProperties, which cut
 * long values into numbered pieces and join them again. The alignment, offset and calibration
 * getters parse comma-separated numbers out of the stored text each time they are called.
 */
#include "vekClientTool.h"

#include "vekClassInfo.h"
#include "vekCoordinate.h"
#include "vekMask.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekVector.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

namespace
{
// Type of every node of a tool's property tree.
const vekMask& PropertyNodeType()
{
    static const vekMask type(4);
    return type;
}

bool IsPlainNameChar(char c)
{
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '+' || c == '_';
}

bool IsRestNameChar(char c)
{
    return IsPlainNameChar(c) || c == '.' || c == ',';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A whole field as one number, read the same in every language.
bool ClientToolReadNumber(std::string_view field, double& value)
{
    field = Trimmed(field);
    // from_chars takes a leading minus but no plus, so a plus is dropped first.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    if (field.empty())
        return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must use up the whole field: "1.5" passes, "1.5 mm" fails.
    return error == std::errc() && end == field.data() + field.size();
}

// The views point into the text passed in, which must outlive them. There is at least one field:
// an empty text gives one empty field, and "1,,2" gives three with an empty one in the middle.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;)
    {
        const size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        text.remove_prefix(comma + 1);
    }
}

// The three numbers that end the text, or false.
bool ReadLastThree(const vekString& value, double numbers[3])
{
    const std::vector<std::string_view> fields = SplitAtCommas(std::string_view(value.GetString(), value.Length()));
    if (fields.size() < 3)
        return false;
    // Fields before the last three are never read, so "Tip,1,2,3" gives 1, 2 and 3. On failure the
    // array may be partly filled, and callers must not use it.
    for (int i = 0; i < 3; ++i)
        if (!ClientToolReadNumber(fields[fields.size() - 3 + i], numbers[i]))
            return false;
    return true;
}

// "<base>Part<digits>": answers the length of the base, or -1.
int PieceBaseLength(const vekString& name)
{
    const std::string_view text(name.GetString(), name.Length());
    size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])) != 0)
        --digits;
    // For "OffsetPart12" the digits start at 10 and "Part" at 6, so the answer is 6. A name
    // without digits at its end, such as "CalibrationPart", is no piece.
    if (digits == text.size() || digits < 4 || text.substr(digits - 4, 4) != "Part")
        return -1;
    for (size_t i = 0; i < digits - 4; ++i)
        if (!IsRestNameChar(text[i]))
            return -1;
    return static_cast<int>(digits - 4);
}
} // namespace

const vekClassInfo vekClientTool::s_classInfo("vekClientTool", &vekClientTool::CreateDefault);

vekClassBase* vekClientTool::CreateDefault()
{
    return new vekClientTool();
}

vekClientTool::vekClientTool()
    : m_properties(std::make_unique<vekTree>(std::make_unique<vekTreeData>("Properties", PropertyNodeType()), 0))
{
    SetProperty("Name", "NoTool");
}

vekClientTool::vekClientTool(const vekClientTool& other)
    : vekClassBase(other), m_properties(std::make_unique<vekTree>(std::make_unique<vekTreeData>("Properties", PropertyNodeType()), 0))
{
    // The new tool gets its own tree, filled from the other's list of names; no nodes are shared
    // between copies.
    CopyFrom(other);
}

vekClientTool& vekClientTool::operator=(const vekClientTool& other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

vekClientTool::~vekClientTool() = default;

const vekClassInfo* vekClientTool::GetClassInfo() const
{
    return &s_classInfo;
}

vekClientTool* vekClientTool::Clone() const
{
    return new vekClientTool(*this);
}

void vekClientTool::Save(vekSessionSaver& saver) const
{
    GetProperties().Save(saver);
}

void vekClientTool::Load(vekSessionLoader& loader)
{
    vekParameterList list;
    list.Load(loader);
    // Nothing is cleared first: properties that the loaded list does not mention keep their
    // values.
    SetProperties(list);
}

void vekClientTool::SetProperty(const vekString& name, const vekString& value)
{
    m_propertyNames.SetValue(name, "Value");
    StoreInTree(*m_properties, name, value, true);
}

void vekClientTool::DeclareProperty(const vekString& name)
{
    m_propertyNames.SetValue(name, "Value");
    StoreInTree(*m_properties, name, vekString(), false);
}

void vekClientTool::SetPropertyName(const vekString& name, const vekString& text)
{
    m_propertyNames.SetValue(name, text);
}

vekTree* vekClientTool::FindNode(const vekString& name) const
{
    // "CalibrationPart.Location" becomes "/CalibrationPart/Location", one path step for each node
    // that StoreInTree makes.
    vekString path("/");
    path += name;
    path.ReplaceChar('.', '/');
    return m_properties->FindByPath(path);
}

bool vekClientTool::HasProperty(const vekString& name) const
{
    return FindNode(name) != nullptr;
}

vekString vekClientTool::GetProperty(const vekString& name) const
{
    const vekTree* node = FindNode(name);
    // A missing node and a stored empty value both answer empty; HasProperty tells them apart.
    if (node == nullptr || node->GetTreeDataConst() == nullptr)
        return vekString();
    return node->GetTreeDataConst()->GetValue();
}

vekString vekClientTool::GetName() const
{
    return GetProperty("Name");
}

bool vekClientTool::GetPropertyState(const vekString& name, bool& valid)
{
    if (!HasProperty(name))
    {
        // Asking about an unknown property stores this marker and records the name, so the method
        // cannot be const, and later calls end in the branch below until another value is set.
        SetProperty(name, "VOIDVALUE");
        valid = false;
        return true;
    }
    const vekString value = GetProperty(name);
    if (value == "VOIDVALUE")
    {
        valid = false;
        return true;
    }
    if (value == "INVALIDPROPERTY")
    {
        valid = false;
        return false;
    }
    valid = true;
    return true;
}

void vekClientTool::MarkInvalid(const vekString& name)
{
    SetProperty(name, "INVALIDPROPERTY");
}

void vekClientTool::GetAlignment(vekVector& primary, vekVector& secondary) const
{
    const vekString value = GetProperty("Alignment");
    const std::vector<std::string_view> fields = SplitAtCommas(std::string_view(value.GetString(), value.Length()));
    // Four or five numbers are refused as a whole rather than read as an incomplete second vector.
    if (fields.size() != 3 && fields.size() != 6)
        return;
    // The zeros supply the secondary vector when only three numbers are given: "0,0,1" yields (0,
    // 0, 1) and (0, 0, 0). Reading into this array first leaves both results untouched when a
    // later field fails.
    double numbers[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (size_t i = 0; i < fields.size(); ++i)
        if (!ClientToolReadNumber(fields[i], numbers[i]))
            return;
    primary = vekVector(numbers[0], numbers[1], numbers[2]);
    secondary = vekVector(numbers[3], numbers[4], numbers[5]);
}

vekCoordinate vekClientTool::GetOffset() const
{
    double numbers[3];
    if (!ReadLastThree(GetProperty("Offset"), numbers))
        return vekCoordinate(0.0, 0.0, 0.0);
    return vekCoordinate(numbers[0], numbers[1], numbers[2]);
}

vekCoordinate vekClientTool::GetCalibrationPartLocation() const
{
    double numbers[3];
    if (!ReadLastThree(GetProperty("CalibrationPart.Location"), numbers))
        return vekCoordinate(0.0, 0.0, 0.0);
    return vekCoordinate(numbers[0], numbers[1], numbers[2]);
}

vekParameterList vekClientTool::GetProperties() const
{
    vekParameterList list;
    const int count = m_propertyNames.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekString name = m_propertyNames.GetName(i);
        const vekString value = GetProperty(name);
        // A value of exactly 60 characters stays whole; one of 130 becomes pieces of 60, 60 and
        // 10, named Part1 to Part3.
        if (value.Length() <= SAVED_PIECE_LENGTH)
        {
            list.SetValue(name, value);
            continue;
        }
        const std::string_view text(value.GetString(), value.Length());
        int piece = 1;
        for (size_t start = 0; start < text.size(); start += SAVED_PIECE_LENGTH, ++piece)
        {
            vekString pieceName;
            pieceName.Format("%sPart%d", name.GetString(), piece);
            vekString pieceValue;
            // substr stops at the end of the text, so the last piece may be shorter.
            const std::string_view part = text.substr(start, SAVED_PIECE_LENGTH);
            pieceValue.Assign(part.data(), static_cast<int>(part.size()));
            list.SetValue(pieceName, pieceValue);
        }
    }
    return list;
}

void vekClientTool::SetProperties(const vekParameterList& list)
{
    const int count = list.GetCount();
    // The loop has no step of its own: a plain name advances by one, a run of pieces by its whole
    // length.
    for (int i = 0; i < count;)
    {
        const vekString name = list.GetName(i);
        const int baseLength = PieceBaseLength(name);
        if (baseLength < 0)
        {
            SetProperty(name, list.GetValueAt(i));
            ++i;
            continue;
        }
        vekString base;
        base.Assign(name.GetString(), baseLength);
        vekString joined;
        // Starts at the piece already looked at, so that it is joined too. Pieces are appended in
        // list order without comparing their numbers, so those of one value must stand together
        // and in order, as GetProperties writes them.
        for (; i < count; ++i)
        {
            const vekString next = list.GetName(i);
            vekString nextBase;
            const int nextLength = PieceBaseLength(next);
            if (nextLength >= 0)
                nextBase.Assign(next.GetString(), nextLength);
            if (nextLength < 0 || !nextBase.CompareWithCase(base))
                break;
            joined += list.GetValueAt(i);
        }
        SetProperty(base, joined);
    }
}

void vekClientTool::CopyFrom(const vekClientTool& other)
{
    if (&other == this)
        return;
    SetProperties(other.GetProperties());
    // Must come last: SetProperties records each name with "Value", and this assignment brings
    // over the other's type texts and order.
    m_propertyNames.Assign(other.m_propertyNames);
}

bool vekClientTool::operator==(const vekClientTool& other) const
{
    const int count = m_propertyNames.GetCount();
    if (count != other.m_propertyNames.GetCount())
        return false;
    for (int i = 0; i < count; ++i)
    {
        const vekString name = m_propertyNames.GetName(i);
        // Order counts: the same properties first set in a different order compare unequal. The
        // type texts are not compared.
        if (name != other.m_propertyNames.GetName(i) || GetProperty(name) != other.GetProperty(name))
            return false;
    }
    return true;
}

vekTree& vekClientTool::FindOrAddChild(vekTree& node, const vekString& label)
{
    // Looking for an existing child first makes a repeated SetProperty overwrite its node instead
    // of adding a second one with the same label.
    const vekTreeCO& children = node.GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
    {
        vekTree* child = children.GetAt(i);
        if (child != nullptr && child->GetLabel() == label)
            return *child;
    }
    return *node.AddData(std::make_unique<vekTreeData>(label, PropertyNodeType()));
}

void vekClientTool::StoreInTree(vekTree& node, const vekString& name, const vekString& value, bool withValue)
{
    const std::string_view text(name.GetString(), name.Length());
    bool plain = true;
    for (char c : text)
        plain = plain && IsPlainNameChar(c);
    if (plain)
    {
        // Without a value the last component gets no node, so a newly declared property is in the
        // list of names while HasProperty still answers false.
        if (withValue)
        {
            vekTreeData* data = FindOrAddChild(node, name).GetTreeData();
            if (data != nullptr)
                data->SetValue(value);
        }
        return;
    }
    // The leading run of letters and digits, one character skipped, then the rest as far as
    // it is made of name characters.
    size_t first = 0;
    while (first < text.size() && std::isalnum(static_cast<unsigned char>(text[first])) != 0)
        ++first;
    if (first >= text.size())
        return;
    // For "CalibrationPart.Location" the first run ends at 15, the dot there is skipped and the
    // rest is "Location".
    size_t restEnd = first + 1;
    while (restEnd < text.size() && IsRestNameChar(text[restEnd]))
        ++restEnd;
    vekString label;
    label.Assign(text.data(), static_cast<int>(first));
    vekString rest;
    rest.Assign(text.data() + first + 1, static_cast<int>(restEnd - first - 1));
    // The rest is at least one character shorter than the name, so the recursion ends, at the
    // latest with an empty name, which counts as plain.
    StoreInTree(FindOrAddChild(node, label), rest, value, withValue);
}
