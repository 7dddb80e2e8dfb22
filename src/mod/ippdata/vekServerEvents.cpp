/*
 * Gives the event hooks empty bodies, so an owner that overrides only some of them can still
 * receive the others without effect.
 */
#include "vekServerEvents.h"

vekServerEvents::vekServerEvents() = default;

void vekServerEvents::OnError(const vekIppRxErrorPTR&) {}
// Does not forward to OnError, nor the other way round; an owner that wants both kinds of error
// overrides both.
void vekServerEvents::OnServerError(const vekIppRxErrorPTR&) {}
void vekServerEvents::OnErrorStatusRead() {}
void vekServerEvents::OnGoToEvent() {}
void vekServerEvents::OnPointMeasured() {}
void vekServerEvents::OnPositionChanged(const vekMove&) {}
void vekServerEvents::OnScanData() {}
void vekServerEvents::OnPropertyChanged() {}
void vekServerEvents::OnToolChanged(const vekString&) {}
void vekServerEvents::OnSpareHook1() {}
void vekServerEvents::OnSpareHook2() {}
void vekServerEvents::OnKeyF1() {}
void vekServerEvents::OnSpareHook3() {}
void vekServerEvents::OnSpareHook4() {}
void vekServerEvents::OnSpareHook5() {}
void vekServerEvents::OnKeyPress() {}
void vekServerEvents::OnSpareHook6() {}
void vekServerEvents::OnSpareHook7() {}
void vekServerEvents::OnCommandsComplete() {}
void vekServerEvents::OnServerDisconnected() {}
void vekServerEvents::OnSpareHook8() {}
void vekServerEvents::OnSpareHook9() {}
void vekServerEvents::OnSpareHook10() {}
void vekServerEvents::OnSpareHook11() {}

// Virtual, so deleting a derived sink through a pointer to this class also runs the derived
// destructor.
vekServerEvents::~vekServerEvents() = default;
