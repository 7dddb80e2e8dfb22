#pragma once
// Held by the model-database tests that read the parts catalogue: while it lives the
// application is asked, through the test harness, to keep its parts-catalogue manager
// running (code 1 on construction, code 2, stop it, on destruction). Without a harness
// callback nothing is asked.

class vekUTestCatalogGuard
{
public:
    vekUTestCatalogGuard();
    vekUTestCatalogGuard(const vekUTestCatalogGuard&) = delete;
    vekUTestCatalogGuard& operator=(const vekUTestCatalogGuard&) = delete;
    ~vekUTestCatalogGuard();

    // The request codes sent to the harness.
    static constexpr int START_CATALOG = 1;
    static constexpr int STOP_CATALOG = 2;
};
