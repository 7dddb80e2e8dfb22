/*
 * Overwrites the stamp on destruction; m_stamp is volatile, so the store is not optimised away.
 */
#include "vekObjectStamp.h"

vekObjectStamp::~vekObjectStamp()
{
    m_stamp = DESTROYED;
}
