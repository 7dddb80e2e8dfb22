/*
 * Anchors the virtual destructor for handlers derived from this interface.
 */
#include "vekDBMenuHandler.h"

vekDBMenuHandler::~vekDBMenuHandler() = default;
