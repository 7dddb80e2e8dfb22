/*
 * Holds three angles in radians together with a rotation order packed into one integer. SetOrder
 * parses the order text into m_order, and GetOrderParts unpacks the axes and flags from it; the
 * two must agree on the bit layout.
 */
#include "vekEulerAngles.h"

#include "vekGeometryConstants.h"
#include "vekString.h"

#include <cmath>

vekEulerAngles::vekEulerAngles(double first, double second, double third, const vekString& order)
    : m_first(first), m_second(second), m_third(third)
{
    SetOrder(order);
}

bool vekEulerAngles::SetOrder(const vekString& order)
{
    // Every check comes before m_order is written, so a rejected text leaves the earlier order in
    // place.
    if (order.Length() < 3)
        return false;
    int axes[3];
    for (int n = 0; n < 3; ++n)
    {
        const char c = order.GetAt(n);
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'X' || upper > 'Z')
            return false;
        axes[n] = upper - 'X';
    }
    int i = axes[0];
    const int j = axes[1];
    int k = axes[2];
    // A middle axis equal to a neighbour is no rotation order.
    if (j == i || j == k)
        return false;

    int frame = 0;
    if (order.Length() > 3 && (order.GetAt(3) == 'R' || order.GetAt(3) == 'r'))
    {
        // Rotating axes are stored as the reversed static sequence, with the frame bit recording
        // the swap.
        frame = 1;
        const int swap = i;
        i = k;
        k = swap;
    }
    const int repetition = i == k ? 1 : 0;
    const int parity = (i - j == 1 || j == i + 2) ? 1 : 0;
    // "XYZr" swaps to i = 2, j = 1, k = 0 with odd parity, giving 16 + 4 + 0 + 1 = 21.
    m_order = 8 * i + 4 * parity + 2 * repetition + frame;
    return true;
}

void vekEulerAngles::GetOrderParts(int& i, int& j, int& k, int& parity, int& repetition, int& frame) const
{
    i = (m_order >> 3) & 3;
    // Parity and repetition come back as masked bits, 4 or 2 when set, not as 1.
    parity = m_order & 4;
    repetition = m_order & 2;
    frame = m_order & 1;
    j = (i + 1 + (parity == 4 ? 1 : 0)) % 3;
    // For a repeated order such as "ZXZ" this gives the axis not named, here Y (1), not the
    // repeated one.
    k = (i + 1 + (parity == 4 ? 0 : 1)) % 3;
}

void vekEulerAngles::GetAngles(double& first, double& second, double& third) const
{
    first = m_first;
    second = m_second;
    third = m_third;
}

void vekEulerAngles::SetAngles(double first, double second, double third)
{
    m_first = first;
    m_second = second;
    m_third = third;
}

void vekEulerAngles::NormaliseAngles()
{
    if (m_first < 0.0)
        m_first += vekTWO_PI;
    if (m_third < 0.0)
        m_third += vekTWO_PI;
    if (m_first > vekTWO_PI)
        m_first -= std::floor(m_first / vekTWO_PI) * vekTWO_PI;
    if (m_second > vekTWO_PI)
        m_second -= std::floor(m_second / vekTWO_PI) * vekTWO_PI;
}
