/*
 * Sends the harness a start request when made and a stop request when destroyed.
 */
#include "vekUTestCatalogGuard.h"

#include "vekUTestRegister.h"

vekUTestCatalogGuard::vekUTestCatalogGuard()
{
    NotifyHarness(START_CATALOG);
}

vekUTestCatalogGuard::~vekUTestCatalogGuard()
{
    NotifyHarness(STOP_CATALOG);
}
