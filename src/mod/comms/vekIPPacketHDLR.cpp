/*
 * Gives the socket callback interface its empty constructor and destructor.
 */
#include "vekIPPacketHDLR.h"

vekIPPacketHDLR::vekIPPacketHDLR() = default;

vekIPPacketHDLR::~vekIPPacketHDLR() = default;
