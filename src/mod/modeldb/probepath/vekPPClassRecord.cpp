/*
 * Answers kind questions by following the base records upwards; a null argument gives false.
 */
#include "vekPPClassRecord.h"

bool vekPPClassRecord::IsKindOf(const vekPPClassRecord* other) const
{
    for (const vekPPClassRecord* record = this; record != nullptr; record = record->m_base)
        if (record == other)
            return true;
    return false;
}
