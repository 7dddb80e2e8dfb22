/*
 * Defines the virtual destructor, so deleting through a base pointer destroys the derived object.
 */
#include "vekTreeAttachment.h"

vekTreeAttachment::~vekTreeAttachment() = default;
