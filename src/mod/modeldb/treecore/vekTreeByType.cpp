/*
 * Defines the entry's destructor, which leaves the node itself alive.
 */
#include "vekTreeByType.h"

vekTreeByType::~vekTreeByType() = default;
