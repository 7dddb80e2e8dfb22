#pragma once
// An ordered list of addresses (URLs) to be shown one after another, with the time each
// stays shown, whether the list starts again after its last address, and a browse mode.
// The addresses are the array's strings, in order.

#include "vekStringArray.h"

#include <cstdint>

class vekBrowseList : public vekStringArray
{
public:
    static constexpr double DEFAULT_TIME_DELAY = 5.0;
    static constexpr int16_t DEFAULT_BROWSE_MODE = 2;

    // No addresses; delay 5 s, no loop, browse mode 2.
    vekBrowseList();
    vekBrowseList(const vekBrowseList& other);
    // Copies the addresses, the loop flag, the time delay and the browse mode.
    vekBrowseList& operator=(const vekBrowseList& other);
    ~vekBrowseList() override;

    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    double GetTimeDelay() const { return m_timeDelay; }
    void SetTimeDelay(double seconds) { m_timeDelay = seconds; }
    int16_t GetBrowseMode() const { return m_browseMode; }
    void SetBrowseMode(int16_t mode) { m_browseMode = mode; }

private:
    double m_timeDelay = DEFAULT_TIME_DELAY;
    bool m_loop = false;
    int16_t m_browseMode = DEFAULT_BROWSE_MODE;
};
