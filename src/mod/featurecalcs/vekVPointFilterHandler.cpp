/*
 * Defines the handler's virtual destructor out of line; it has nothing to release.
 */
#include "vekVPointFilterHandler.h"

vekVPointFilterHandler::~vekVPointFilterHandler() = default;
