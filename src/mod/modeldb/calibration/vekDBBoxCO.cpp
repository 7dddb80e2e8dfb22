/*
 * Keeps raw pointers to boxes it owns in an array that grows on demand, and fills it from a text
 * of oriented-box records. Reading turns each usable record into a box and passes it to Add, which
 * makes room through Expand before storing. The current index is a plain number held beside the
 * array, so Shrink can leave it pointing past the end, where GetAt answers null.
 */
#include "vekDBBoxCO.h"

#include "vekDBBox.h"
#include "vekStorageUtils.h"
#include "vekStringArray.h"

#include <memory>

namespace
{
constexpr int GROWTH = 32;
// Position, sizes, X axis, Y axis and Z axis of one oriented box.
constexpr int RECORD_FIELDS = 15;

double FieldValue(const vekStringArray& fields, int index)
{
    double value = 0.0;
    fields.GetString(index).GetAsDouble(value);
    return value;
}
} // namespace

vekDBBoxCO::vekDBBoxCO() = default;

vekDBBoxCO::~vekDBBoxCO()
{
    // The boxes go first, while the array that names them still exists.
    Shrink(0);
    delete[] m_items;
}

int vekDBBoxCO::Add(vekDBBox* box)
{
    if (IsFull())
        Expand();
    m_items[m_count] = box;
    return m_count++;
}

vekDBBox* vekDBBoxCO::GetAt(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return m_items[index];
}

int vekDBBoxCO::SetCurrent(int index)
{
    const int previous = m_currentIndex;
    m_currentIndex = index;
    return previous;
}

int vekDBBoxCO::ClearCurrent()
{
    return SetCurrent(-1);
}

int vekDBBoxCO::SetCurrentTo(const vekDBBox* box)
{
    m_currentIndex = -1;
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == box)
        {
            m_currentIndex = i;
            break;
        }
    return m_currentIndex;
}

int vekDBBoxCO::ReadCollisionVolumes(const vekString& text)
{
    vekString marked(text);
    // Splice cuts at a single character, so the three-letter record mark becomes one character
    // first.
    marked.Replace("OBB", "?");
    vekStringArray pieces;
    marked.Splice('?', pieces);
    int added = 0;
    for (int piece = 0; piece < pieces.GetCount(); ++piece)
    {
        vekStringArray fields;
        pieces.GetString(piece).Splice(',', fields);
        if (fields.GetCount() < RECORD_FIELDS)
            continue;
        vekString name;
        name.Format("%d", piece);
        std::unique_ptr<vekDBBox> box = std::make_unique<vekDBBox>(name, nullptr);
        box->SetPosition(vekCoordinate(FieldValue(fields, 0), FieldValue(fields, 1), FieldValue(fields, 2)));
        box->SetWidth(FieldValue(fields, 3));
        box->SetDepth(FieldValue(fields, 4));
        box->SetHeight(FieldValue(fields, 5));
        box->SetXAxis(vekVector(FieldValue(fields, 6), FieldValue(fields, 7), FieldValue(fields, 8)));
        // Fields 9 to 11 hold the Y axis and are passed over; 12 to 14 hold Z.
        box->SetZAxis(vekVector(FieldValue(fields, 12), FieldValue(fields, 13), FieldValue(fields, 14)));
        // From here the collection owns the box.
        Add(box.release());
        ++added;
    }
    return added;
}

void vekDBBoxCO::Shrink(int n)
{
    DeleteOwnedFrom(m_items, m_count, n);
}

void vekDBBoxCO::Reset()
{
    Shrink(0);
    m_currentIndex = -1;
}

void vekDBBoxCO::Expand()
{
    GrowPointerStorage(m_items, m_count, m_maxSize, GROWTH);
}
