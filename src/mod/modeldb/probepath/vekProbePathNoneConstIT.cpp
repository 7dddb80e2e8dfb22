#include "vekProbePathNoneConstIT.h"

// Everything is inline: the walk is the base class's.
