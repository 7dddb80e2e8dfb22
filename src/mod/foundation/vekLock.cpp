/*
 * Defines the virtual destructor of the busy flag, whose operations are inline.
 */
#include "vekLock.h"

vekLock::~vekLock() = default;
