/*
 * Defines the handler's virtual destructor out of line; it has nothing to release.
 */
#include "vekPointFilterHandler.h"

vekPointFilterHandler::~vekPointFilterHandler() = default;
