/*
 * Gives lists default versions of Remove and Assign that do nothing.
 */
#include "vekStringList.h"

vekStringList::~vekStringList() = default;

void vekStringList::Remove(const char*)
{
}

void vekStringList::Assign(const vekStringList&)
{
}
