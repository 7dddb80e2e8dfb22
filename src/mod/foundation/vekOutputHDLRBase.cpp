/*
 * Gives the abstract output interface its one out-of-line definition, the defaulted virtual
 * destructor.
 */
#include "vekOutputHDLRBase.h"

vekOutputHDLRBase::~vekOutputHDLRBase() = default;
