/*
 * Keeps the components of an assembly in one growing array and treats them as a tree. The links
 * are component numbers held in each record's connections, not array positions, so walks look
 * every number up again with IndexOfNumber. Loading, removing and appending a branch each follow
 * those links with a work list instead of recursion, and each remembers the numbers already met so
 * that a repeated link cannot loop forever.
 */
#include "vekComponentPartCO.h"

#include "vekCRunTime.h"
#include "vekConfig.h"
#include "vekStorageUtils.h"

#include <vector>

namespace
{
const int FIRST_SIZE = 32;

vekString SectionName(int number)
{
    vekString name;
    name.Format("Part%d", number);
    return name;
}

vekString ConnectionKey(int index)
{
    vekString key;
    key.Format("Connection%d", index);
    return key;
}

vekString UpperCase(const vekString& text)
{
    vekString upper(text);
    for (int i = 0; i < upper.Length(); ++i)
        upper.SetAt(i, static_cast<char>(ToUpper(upper.GetAt(i))));
    return upper;
}

bool Holds(const std::vector<int>& numbers, int number)
{
    for (int held : numbers)
        if (held == number)
            return true;
    return false;
}
} // namespace

vekComponentPartCO::vekComponentPartCO() = default;

// Assign frees m_items first, so this relies on the member starting out null.
vekComponentPartCO::vekComponentPartCO(const vekComponentPartCO& other) : vekContainer()
{
    Assign(other);
}

vekComponentPartCO& vekComponentPartCO::operator=(const vekComponentPartCO& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

vekComponentPartCO::~vekComponentPartCO()
{
    delete[] m_items;
}

// The old storage is freed before the other's is read, so other must not be this object; operator=
// checks for that. The capacity is taken over as well, and a capacity of 0 leaves m_items null.
void vekComponentPartCO::Assign(const vekComponentPartCO& other)
{
    delete[] m_items;
    m_items = nullptr;
    m_count = other.m_count;
    m_maxSize = other.m_maxSize;
    if (m_maxSize != 0)
        CopyToNewStorage(m_items, other.m_items, other.m_count, m_maxSize);
}

bool vekComponentPartCO::Add(const vekComponentPart& part)
{
    StoreCopyAt(m_items, m_count, m_maxSize, part, [this] { Expand(); });
    ++m_count;
    return true;
}

// A bad index yields a scratch record instead of an element, so changes made through it do not
// reach the container.
vekComponentPart& vekComponentPartCO::GetAt(int index)
{
    return IsValidIndex(index) ? m_items[index] : ClearedScratchItem<vekComponentPart>();
}

const vekComponentPart& vekComponentPartCO::GetAt(int index) const
{
    return IsValidIndex(index) ? m_items[index] : ClearedScratchItem<vekComponentPart>();
}

// Answers the array position, which can differ from the number once RemoveBranch has moved
// records.
int vekComponentPartCO::IndexOfNumber(int number) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].GetNumber() == number)
            return i;
    return -1;
}

bool vekComponentPartCO::ContainsPart(const vekString& part) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].GetPart() == part)
            return true;
    return false;
}

// The first record that lists the number wins, and within it the last matching connector: for
// number 4, connections {4, -1, 4} give connector 2. The outputs stay untouched when the answer is
// false. Free connectors hold -1, so -1 is no useful number to ask for.
bool vekComponentPartCO::FindParent(int number, int& parentNumber, int& connector) const
{
    for (int i = 0; i < m_count; ++i)
    {
        const vekIntArray& connections = m_items[i].GetConnections();
        int last = -1;
        for (int j = 0; j < connections.GetCount(); ++j)
            if (*connections.GetAt(j) == number)
                last = j;
        if (last >= 0)
        {
            parentNumber = m_items[i].GetNumber();
            connector = last;
            return true;
        }
    }
    return false;
}

// Reads breadth first from component 0. If Part0 connects to 2 and 5, and Part2 to 7, the records
// are stored as 0, 2, 5, 7. A connected component without a section gives false, with the records
// read so far still held.
bool vekComponentPartCO::LoadFromConfig(const vekConfig& config)
{
    Reset();
    if (!config.HasSection(SectionName(0)))
        return false;
    // Serves as both queue and record of numbers seen, so entries are not taken out. It is walked
    // by index because push_back may move its storage.
    std::vector<int> pending{0};
    for (size_t next = 0; next < pending.size(); ++next)
    {
        const int number = pending[next];
        const vekString section = SectionName(number);
        if (!config.HasSection(section))
            return false;
        const vekString type(config.ReadSectionString(section, "Type", ""));
        const vekString part = UpperCase(config.ReadSectionString(section, "Part", ""));
        const double azimuth = config.ReadSectionDouble(section, "Azimuth", 0.0);
        vekIntArray connections(FIRST_SIZE);
        for (int j = 0; j < MAX_CONNECTIONS; ++j)
        {
            // A missing key becomes -1 and is still added, which keeps each array index equal to
            // its connector number.
            const int connected = config.ReadSectionInt(section, ConnectionKey(j), -1);
            connections.Add(connected);
            if (connected != -1 && !Holds(pending, connected))
                pending.push_back(connected);
        }
        Add(vekComponentPart(number, type, part, connections, azimuth));
    }
    return true;
}

bool vekComponentPartCO::SaveToConfig(const vekConfig& config) const
{
    vekConfig writer(config);
    bool written = true;
    for (int i = 0; i < m_count; ++i)
    {
        const vekComponentPart& part = m_items[i];
        const vekString section = SectionName(part.GetNumber());
        // Free connectors are not written below, so a leftover key from an earlier save would read
        // back as a connection if the section were not cleared first.
        writer.DeleteSection(section);
        writer.SetSection(section);
        // The write stands left of the && so that it still runs after an earlier one has failed;
        // the result is true only if all succeeded.
        written = writer.WriteString("Type", part.GetType()) && written;
        written = writer.WriteString("Part", part.GetPart()) && written;
        written = writer.WriteDouble("Azimuth", part.GetAzimuth()) && written;
        const vekIntArray& connections = part.GetConnections();
        for (int j = 0; j < MAX_CONNECTIONS && j < connections.GetCount(); ++j)
            if (*connections.GetAt(j) != -1)
                written = writer.WriteDouble(ConnectionKey(j), *connections.GetAt(j)) && written;
    }
    return written;
}

void vekComponentPartCO::RemoveLast()
{
    if (m_count <= 0)
        return;
    // The number is taken before the record is dropped, since it is needed to free the parent's
    // connector. The search stops at the first match, as a component in a tree has one parent.
    const int number = m_items[m_count - 1].GetNumber();
    DropItemsFrom(m_items, m_count, m_maxSize, m_count - 1);
    for (int i = 0; i < m_count; ++i)
    {
        vekIntArray& connections = m_items[i].GetConnections();
        const int index = connections.Find(number);
        if (index >= 0)
        {
            connections.SetAt(-1, index);
            return;
        }
    }
}

bool vekComponentPartCO::RemoveBranch(int number)
{
    if (IndexOfNumber(number) < 0)
        return false;
    std::vector<int> pending{number};
    std::vector<int> removed;
    for (size_t next = 0; next < pending.size(); ++next)
    {
        const int current = pending[next];
        if (Holds(removed, current))
            continue;
        // A number that is linked but not held is noted as removed and passed over.
        const int index = IndexOfNumber(current);
        removed.push_back(current);
        if (index < 0)
            continue;
        // The children have to be queued before the record is overwritten or dropped, as this
        // reference points into it.
        const vekIntArray& connections = m_items[index].GetConnections();
        for (int j = 0; j < connections.GetCount(); ++j)
            if (*connections.GetAt(j) != -1)
                pending.push_back(*connections.GetAt(j));
        // The last record fills the gap, so the order is not kept: removing childless component 1
        // from 0, 1, 2, 3 leaves 0, 3, 2.
        if (index != m_count - 1)
            m_items[index] = m_items[m_count - 1];
        DropItemsFrom(m_items, m_count, m_maxSize, m_count - 1);
        for (int i = 0; i < m_count; ++i)
        {
            vekIntArray& others = m_items[i].GetConnections();
            const int entry = others.Find(current);
            if (entry >= 0)
            {
                others.SetAt(-1, entry);
                break;
            }
        }
    }
    return true;
}

bool vekComponentPartCO::AppendBranch(const vekComponentPartCO& source, int number)
{
    // The branch is walked and checked whole before anything is appended.
    std::vector<int> order;
    std::vector<int> stack{number};
    while (!stack.empty())
    {
        const int current = stack.back();
        stack.pop_back();
        const int index = source.IndexOfNumber(current);
        // A number that source lacks, or one reached twice, refuses the whole branch and leaves
        // this container unchanged.
        if (index < 0 || Holds(order, current))
            return false;
        order.push_back(current);
        // Pushed from the last connector to the first, so the first is popped first. If 1 connects
        // to 2 and 3, and 2 to 4, the order is 1, 2, 4, 3.
        const vekIntArray& connections = source.m_items[index].GetConnections();
        for (int j = connections.GetCount() - 1; j >= 0; --j)
            if (*connections.GetAt(j) != -1)
                stack.push_back(*connections.GetAt(j));
    }
    for (int current : order)
        Add(source.m_items[source.IndexOfNumber(current)]);
    return true;
}

void vekComponentPartCO::Reserve(int n)
{
    // Room for n records; the records held stay (reserving room must not lose an assembly's parts).
    if ((m_items != nullptr && m_maxSize >= n) || n <= 0)
        return;
    MoveToNewStorage(m_items, m_count, n);
    m_maxSize = n;
}

void vekComponentPartCO::Expand()
{
    // The capacity goes 0, 32, 64, 128, so repeated adds seldom move the records.
    const int size = m_maxSize == 0 ? FIRST_SIZE : m_maxSize * 2;
    MoveToNewStorage(m_items, m_count, size);
    m_maxSize = size;
}
