/*
 * Defines the destructor out of line, with the compiler's default behaviour.
 */
#include "vekScanDataTester.h"

vekScanDataTester::~vekScanDataTester() = default;
