/*
 * Anchors the virtual destructor through which owners delete derived display objects.
 */
#include "vekDBDisplayObject.h"

vekDBDisplayObject::~vekDBDisplayObject() = default;
