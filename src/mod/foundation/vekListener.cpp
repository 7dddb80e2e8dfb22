/*
 * Supplies a notification handler that ignores its record, so derived listeners override it for
 * events they want.
 */
#include "vekListener.h"

vekListener::vekListener() = default;

void vekListener::OnNotify(vekCallbackInfo&)
{
}

vekListener::~vekListener() = default;
