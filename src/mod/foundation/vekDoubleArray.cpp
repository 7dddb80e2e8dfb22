/*
 * Holds doubles in a raw block of m_capacity slots, of which the first m_count are in use. Load
 * and ParseNumbers append through Add, which grows the block through Reallocate, while Allocate
 * and Detach replace it or give it away. Addresses from GetAt and GetData therefore hold only
 * until the block changes. Load does not clear the array first, so loaded values follow those
 * already held.
 */
#include "vekDoubleArray.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekNLSNeutralNumbers.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStorageUtils.h"
#include "vekString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int FIRST_CAPACITY = 32;
constexpr double TOLERANCE = 1e-9;
} // namespace

VEK_IMPLEMENT_CLASS_INFO(vekDoubleArray)

vekDoubleArray::vekDoubleArray() = default;

vekDoubleArray::vekDoubleArray(int capacity)
{
    if (capacity > 0)
        Reallocate(capacity);
}

vekDoubleArray::vekDoubleArray(const double* values, int n)
{
    if (!values || n < 1)
        return;
    Reallocate(n);
    std::memcpy(m_items, values, static_cast<size_t>(n) * sizeof(double));
    m_count = n;
}

vekDoubleArray::vekDoubleArray(const vekDoubleArray& other)
    : vekClassBase(other)
{
    Assign(other);
}

vekDoubleArray& vekDoubleArray::operator=(const vekDoubleArray& other)
{
    Assign(other);
    return *this;
}

vekDoubleArray::~vekDoubleArray()
{
    delete[] m_items;
}

void vekDoubleArray::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (!writer)
        return;
    char name[32];
    for (int i = 0; i < m_count; ++i)
    {
        std::snprintf(name, sizeof name, "Index_%d", i);
        writer->WriteDouble(name, m_items[i]);
    }
}

void vekDoubleArray::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (!reader)
        return;
    // Stays in scope for the whole loop so that every conversion below runs under the neutral
    // number setting.
    vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
    vekString text;
    for (int position = 1; reader->EnterChildAt(position); ++position)
    {
        reader->GetSectionText(text);
        double value = 0.0;
        text.GetAsDouble(value);
        // The result of the conversion is not consulted: each child adds one value, so indexes
        // keep matching the saved positions.
        Add(value);
        reader->LeaveSection();
    }
}

void vekDoubleArray::Add(double value)
{
    // With 32 slots full, the 33rd value moves the array to 64. The value came in by copy, so
    // adding an item of this same array survives the move.
    if (m_count >= m_capacity)
        Reallocate(m_capacity == 0 ? FIRST_CAPACITY : static_cast<int>(m_capacity * 2.0));
    m_items[m_count++] = value;
}

int vekDoubleArray::Find(int key) const
{
    const double value = key;
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] == value)
            return i;
    }
    return -1;
}

double vekDoubleArray::Mean() const
{
    if (m_count == 0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < m_count; ++i)
        sum += m_items[i];
    return sum / m_count;
}

void vekDoubleArray::GetMaxMin(double& max, double& min) const
{
    if (m_count == 0)
        return;
    double high = m_items[0];
    double low = m_items[0];
    for (int i = 0; i < m_count; ++i)
    {
        const double value = m_items[i];
        // A value must pass the current extreme by more than 1e-9: after a first value of 1.0,
        // 1.0000000005 leaves both results at 1.0.
        if (value - high > TOLERANCE)
            high = value;
        else if (value - low < -TOLERANCE)
            low = value;
    }
    max = high;
    min = low;
}

void vekDoubleArray::Allocate(int n)
{
    delete[] m_items;
    m_items = nullptr;
    m_capacity = std::max(n, 0);
    if (m_capacity > 0)
        m_items = new double[static_cast<size_t>(m_capacity)]();
    // A count of 5 with n = 3 ends as 3 zeros; with n = 8 it stays 5, now over zeros.
    m_count = std::min(m_count, m_capacity);
}

double* vekDoubleArray::Detach()
{
    double* items = m_items;
    m_items = nullptr;
    m_capacity = 0;
    m_count = 0;
    return items;
}

void vekDoubleArray::Assign(const vekDoubleArray& other)
{
    if (&other == this)
        return;
    // The capacity is never below the count, so the other's values fit.
    const int capacity = other.m_capacity == 0 ? FIRST_CAPACITY : other.m_capacity;
    CopyToNewStorage(m_items, other.m_items, other.m_count, capacity);
    m_capacity = capacity;
    m_count = other.m_count;
}

bool vekDoubleArray::ParseNumbers(const char* text)
{
    ForEachDigitRun(text, [this](const char* digits, int length) {
        double value = 0.0;
        // The run lies inside a longer text, so its length has to bound the temporary string.
        vekString(digits, length).GetAsDouble(value);
        Add(value);
    });
    return m_count > 0;
}

void vekDoubleArray::Reallocate(int n)
{
    // Raised to the count so that no held value is lost, and to 1 so that there is always a slot.
    n = std::max({n, static_cast<int>(m_count), 1});
    MoveToNewStorage(m_items, m_count, n);
    m_capacity = n;
}
