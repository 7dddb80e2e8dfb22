/*
 * Keeps the settings common to measured items and gives the operations of a kind neutral defaults:
 * transforms do nothing, calculations and validity answer false. A kind overrides those it
 * supports. Copying goes through CopyFrom, and comment lines sit in a separate list that exists
 * only while there are some.
 */
#include "vekMeasuredData.h"

#include "vekClassInfo.h"
#include "vekGeometryConstants.h"
#include "vekStringArray.h"

#include <cstdlib>
#include <cstring>

namespace {

// The text without blanks (' ') at either end; tabs stay.
vekString TrimBlanks(const vekString& text)
{
    const char* begin = text.GetString();
    const char* end = begin + text.Length();
    // The begin < end test stops a text of blanks alone at its end, which gives an empty string.
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    return vekString(begin, static_cast<int>(end - begin));
}

} // namespace

const vekClassInfo vekMeasuredData::s_classInfo("vekMeasuredData", &vekMeasuredData::CreateDefault);

vekClassBase* vekMeasuredData::CreateDefault()
{
    return new vekMeasuredData();
}

const vekClassInfo* vekMeasuredData::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasuredData::vekMeasuredData() = default;

vekMeasuredData::vekMeasuredData(const vekDataTag& tag) : m_tag(tag) {}

// The reference count base is default constructed, so the copy starts its own count and does not
// inherit the holders of the source.
vekMeasuredData::vekMeasuredData(const vekMeasuredData& other) : vekClassBase(other), vekRefCountedBase()
{
    CopyFrom(other);
}

vekMeasuredData::~vekMeasuredData() = default;

vekMeasuredData* vekMeasuredData::Clone() const
{
    // vekMeasuredDataCO::AddClone takes this null as nothing to append.
    return nullptr;
}

void vekMeasuredData::TransformToCsy(const vekCoordinateSystem&)
{
}

void vekMeasuredData::TransformFromCsy(const vekCoordinateSystem&)
{
}

void vekMeasuredData::TransformMeasuredToCsy(const vekCoordinateSystem&)
{
}

void vekMeasuredData::TransformMeasuredFromCsy(const vekCoordinateSystem&)
{
}

bool vekMeasuredData::CalculateError(vekMeasuredError&) const
{
    return false;
}

bool vekMeasuredData::CalculateErrorInCsy(const vekCoordinateSystem&, vekMeasuredError&) const
{
    return false;
}

bool vekMeasuredData::IsValid() const
{
    return false;
}

bool vekMeasuredData::IsEqual(const vekMeasuredData& other) const
{
    return m_surfaceOffset == other.m_surfaceOffset && m_tolerance.IsEqual(other.m_tolerance) &&
           m_weight == other.m_weight && m_valid == other.m_valid && m_errorMode == other.m_errorMode &&
           m_tag == other.m_tag;
}

void vekMeasuredData::CopyFrom(const vekMeasuredData& other)
{
    if (this == &other)
        return;
    m_surfaceOffset = other.m_surfaceOffset;
    m_weight = other.m_weight;
    m_valid = other.m_valid;
    m_tolerance = other.m_tolerance;
    m_errorMode = other.m_errorMode;
    m_tag = other.m_tag;
    if (other.m_comments)
        SetComments(*other.m_comments);
    else
        m_comments.reset();
}

vekMeasuredData& vekMeasuredData::SetWeight(double weight)
{
    m_weight = weight;
    return *this;
}

void vekMeasuredData::SetComments(const vekStringArray& comments)
{
    if (comments.GetCount() == 0)
    {
        m_comments.reset();
        return;
    }
    // The new list is complete before it replaces the old, so an item's own comment list may be
    // passed in.
    auto lines = std::make_unique<vekStringArray>();
    // Needed before the first Add, as a line of blanks is trimmed to an empty one.
    lines->AllowEmptyItems();
    for (int i = 0; i < comments.GetCount(); ++i)
        lines->Add(TrimBlanks(comments.GetString(i)));
    m_comments = std::move(lines);
}

int vekMeasuredData::GetKindNumber() const
{
    const vekClassInfo* info = GetClassInfo();
    const char* name = info ? info->GetName() : nullptr;
    const size_t length = name ? std::strlen(name) : 0;
    if (length < 3)
        return 0;
    // For vekMeasSphere860 the tail is 860 and the answer 860; vekMeasuredData ends in ata and
    // gives 0. The length test above keeps this pointer inside the name.
    const char* digits = name + length - 3;
    for (int i = 0; i < 3; ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return 0;
    return std::atoi(digits);
}
