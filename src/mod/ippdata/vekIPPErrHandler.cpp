/*
 * Holds the fixed list of protocol errors and loads it into the inherited error table when the
 * handler is constructed. Each constant row becomes one vekErrorEntry passed to Add, so a new
 * error needs only a new row, plus wider bounds if its code lies outside them. Going back from an
 * error to its protocol code needs no search, because the code is the same on both sides.
 */
#include "vekIPPErrHandler.h"

#include "vekError.h"
#include "vekErrorEntry.h"

namespace
{
// The two leading members have the same type, so a row with code and severity swapped would still
// compile. Rows are not sorted by code: 11505 stands after 12506, and 11014 after 12508, so a
// binary search over them would fail.
struct Row
{
    // LOWEST_CODE plus the protocol's number: 11001 stands for error 1001.
    int32_t code;
    // The rows use the classes 0, 1, 2, 3 and 9.
    int32_t severity;
    // Points to a string literal, which lives as long as the program.
    const char* text;
};

// In the order of the I++ error list.
const Row ROWS[] = {
    {10000, 0, "Buffer full"},
    {10001, 2, "Illegal Tag"},
    {10002, 2, "No space at pos. 6"},
    {10003, 2, "Reserved"},
    {10004, 2, "Reserved"},
    {10005, 2, "Reserved"},
    {10006, 2, "Transaction aborted (Use ClearAllErrors To Continue)"},
    {10007, 3, "Illegal character"},
    {10008, 3, "Protocol error"},
    {10500, 3, "Emergency stop"},
    {10501, 3, "Unsupported command"},
    {10502, 3, "Incorrect arguments"},
    {10503, 9, "Controller communications failure"},
    {10504, 1, "Argument out of range"},
    {10505, 3, "Argument not recognized"},
    {10506, 3, "Argument not supported"},
    {10507, 3, "Illegal command"},
    {10508, 3, "Bad Context"},
    {10509, 3, "Bad Argument"},
    {10510, 3, "Bad property"},
    {10511, 3, "Error processing method"},
    {10512, 1, "No daemons are active"},
    {10513, 2, "Daemon does not exist"},
    {10514, 2, "Use ClearAllErrors To Continue"},
    {10515, 2, "Daemon already exists"},
    {11000, 3, "Machine in error state"},
    {11001, 2, "Illegal touch"},
    {11002, 9, "Axis does not exist"},
    {11003, 2, "No touch"},
    {11004, 9, "Number of angles not supported on current device"},
    {11005, 3, "Error during home"},
    {11006, 2, "Surface not found"},
    {11007, 3, "Theta out of range"},
    {11008, 3, "Target position out of machine volume"},
    {11009, 3, "Air pressure out of range"},
    {11010, 2, "Vector has no norm"},
    {11011, 2, "Unable to move"},
    {11012, 2, "Bad lock combinations"},
    {11013, 3, "Coordinate system not found"},
    {11500, 3, "Failed to re-seat head"},
    {11501, 3, "Probe not armed"},
    {11502, 3, "Tool not found"},
    {11503, 3, "Tool not defined"},
    {11504, 3, "Collection not found"},
    {12000, 3, "Tool not calibrated"},
    {12001, 2, "Head error excessive force"},
    {12002, 3, "Type of probe does not allow this operation"},
    {12500, 3, "Machine limit encountered [Move Out Of Limits]"},
    {12501, 3, "Axis not active"},
    {12502, 3, "Axis position error"},
    {12503, 9, "Scale read head failure"},
    {12504, 3, "Collision"},
    {12505, 2, "Specified angle out of range"},
    {12506, 2, "Part not aligned"},
    {11505, 2, "Tool not alignable"},
    {12507, 2, "Calibration part is not compatible with this probe"},
    {12508, 2, "Bad XPath"},
    {11014, 3, "No calibration part defined"},
    {11507, 3, "Tool not alignable to given orientation"},
    {12509, 3, "Bad XML string passed"},
    {12510, 3, "Incomplete XML string passed"},
    {12511, 3, "XML Equipment already exists"},
    {12512, 3, "Unable to delete equipment if in use"},
    {12513, 3, "Tool has no XML parameters"},
    {12514, 3, "Failed to load Tools.xml"},
    {12515, 3, "Environment parameter not found"},
    {12516, 3, "Unable to edit data at specified XPath"},
    {12517, 3, "Image capture file path can not be blank"},
    {12518, 3, "Image capture file path folder does not exist"},
    {12519, 3, "Specified port does not exist"},
    {12520, 3, "Name given is already in use"},
    {12521, 3, "Client Write not enabled"},
};
} // namespace

vekIPPErrHandler::vekIPPErrHandler()
{
    // Both bounds are inclusive and match the smallest and largest codes in the rows. The range
    // has gaps: 10009 lies inside it but has no row, so being in range does not prove that an
    // entry exists.
    m_lowestCode = LOWEST_CODE;
    m_highestCode = HIGHEST_CODE;
    for (const Row& row : ROWS)
        Add(vekErrorEntry(row.code, row.severity, row.text));
}

vekIPPErrHandler::~vekIPPErrHandler() = default;

// The table is not consulted, so a code without a row comes back unchanged too.
int32_t vekIPPErrHandler::GetIPPCode(const vekError& error)
{
    return error.GetCode();
}
