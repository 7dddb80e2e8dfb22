/*
 * Stores one point measurement request, reads its tag as a number and compares its head
 * orientations. Whether a head move was asked for and whether one is needed are separate answers.
 */
#include "vekPtMeasInfo.h"

#include <cctype>
#include <climits>

vekPtMeasInfo::vekPtMeasInfo()
    : m_touchPoint(vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 1.0)),
      m_primaryAlignment(0.0, 0.0, 0.0),
      m_secondaryAlignment(0.0, 0.0, 0.0),
      m_searchPlane(0.0, 0.0, 0.0)
{
}

vekPtMeasInfo::vekPtMeasInfo(const vekPtMeasInfo& other) = default;
vekPtMeasInfo& vekPtMeasInfo::operator=(const vekPtMeasInfo& other) = default;
vekPtMeasInfo::~vekPtMeasInfo() = default;

void vekPtMeasInfo::SetPrimaryAlignment(const vekVector& alignment)
{
    m_primaryAlignment = alignment;
    // A zero vector is stored too, but leaves an earlier request for a head move standing.
    if (alignment.IsValid())
        m_headMoveRequested = true;
}

int vekPtMeasInfo::GetTagAsInteger() const
{
    const char* text = GetTag().GetString();
    if (std::isalpha(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == 0)
        return -1;
    long long value = 0;
    for (; *text != 0; ++text)
    {
        if (!std::isdigit(static_cast<unsigned char>(*text)))
            return -1;
        value = value * 10 + (*text - '0');
        // Checked after each digit, so the value cannot outgrow long long; "E12" gives 12, "12a"
        // gives -1.
        if (value > INT_MAX)
            return -1;
    }
    return static_cast<int>(value);
}

bool vekPtMeasInfo::IsHeadMoveNeeded() const
{
    return !m_targetHeadOrientation.IsEqual(m_startingHeadOrientation);
}
