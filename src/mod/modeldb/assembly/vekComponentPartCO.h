#pragma once
// The components of one assembly, held by value in one block the collection owns, with the
// reader and writer of the assembly's component file: an INI file with one section
// "Part%d" per component (keys "Type", "Part", "Azimuth" and "Connection0" to
// "Connection9", the last holding the numbers of the components connected below, written
// with ten decimals, free connectors not written).
//
// Connections are meant to form a tree within one collection. A number that names no
// component or leads back to a component already reached is refused rather than followed,
// so a damaged file or collection can neither recurse without end nor index outside.

#include "vekComponentPart.h"
#include "vekContainer.h"

class vekConfig;
class vekString;

class vekComponentPartCO : public vekContainer
{
public:
    // Most connectors a component has in the file.
    static constexpr int MAX_CONNECTIONS = 10;

    vekComponentPartCO();
    vekComponentPartCO(const vekComponentPartCO& other);
    vekComponentPartCO& operator=(const vekComponentPartCO& other);
    ~vekComponentPartCO() override;

    // Releases the storage, then takes a copy of the other's valid records, count and
    // maximum size.
    void Assign(const vekComponentPartCO& other);

    // Appends a copy of the record; true.
    bool Add(const vekComponentPart& part);
    // The record at the index; an index outside 0 to count - 1 answers a blank scratch
    // record (number 0, azimuth 999) that belongs to no collection.
    vekComponentPart& GetAt(int index);
    const vekComponentPart& GetAt(int index) const;
    // Index of the first record with that number; -1 when none has it.
    int IndexOfNumber(int number) const;
    // True when some record's part name equals the text, case ignored, whole text only.
    bool ContainsPart(const vekString& part) const;
    // The record whose connections name the number: its number and the index of its last
    // entry naming it. False, outputs untouched, when no record connects to the number.
    bool FindParent(int number, int& parentNumber, int& connector) const;

    // Empties the collection, then reads the components breadth-first from "Part0" along
    // the connections, each record with ten connection entries (-1 for free ones) and its
    // part name in upper case. False when "Part0" is missing (collection empty) or a
    // connection names a section that is missing (the records read so far stay). The
    // accessor's current section is left as it was.
    bool LoadFromConfig(const vekConfig& config);
    // Writes each record into its section "Part%d", which is first removed whole. Sections
    // of numbers no record has stay in the file. False when a write failed (reported by the
    // accessor). The accessor's current section is left as it was.
    bool SaveToConfig(const vekConfig& config) const;

    // Drops the last record and clears (to -1) the first connection entry naming it.
    void RemoveLast();
    // Drops the component with that number and every component below it; each freed place
    // takes the last record. False, nothing changed, when no record has the number.
    bool RemoveBranch(int number);
    // Appends copies of the source's component with that number and, depth-first in
    // connector order, of everything below it. False, nothing appended, when the number
    // names no record of the source, a connection names a number the source lacks, or
    // the connections lead back to a component already taken.
    bool AppendBranch(const vekComponentPartCO& source, int number);

    // Makes room for n records: when the storage holds fewer, a block of n receives the
    // records held. The records and the count stay.
    void Reserve(int n) override;
    // Doubles the storage (32 when there is none), keeping the records.
    void Expand() override;

private:
    vekComponentPart* m_items = nullptr;
};
