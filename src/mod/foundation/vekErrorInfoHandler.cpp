/*
 * Fills the library's own table with its fixed rows.
 */
#include "vekErrorInfoHandler.h"

#include "vekError.h"
#include "vekErrorEntry.h"

vekErrorInfoHandler::vekErrorInfoHandler()
{
    // The range is set before the rows, since Add only widens it; the inherited upper limit of
    // 99999 would make this table accept codes of other tables.
    m_lowestCode = 0;
    m_highestCode = 100;
    Add(vekErrorEntry(VEK_NO_ERROR, 3, "No Error"));
    Add(vekErrorEntry(VEK_ERROR_PROGRAM_FILE, 3, "Program File Error"));
    Add(vekErrorEntry(VEK_ERROR_RANGE, 2, "Action would require value to exceed allowable range"));
    Add(vekErrorEntry(VEK_ERROR_BUSY, 2, "Unable to perform action, application in busy state"));
}

vekErrorInfoHandler::~vekErrorInfoHandler() = default;
