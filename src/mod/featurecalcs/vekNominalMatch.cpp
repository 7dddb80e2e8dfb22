/*
 * Defines the virtual destructor out of line; index and distance need no release.
 */
#include "vekNominalMatch.h"

vekNominalMatch::~vekNominalMatch() = default;
