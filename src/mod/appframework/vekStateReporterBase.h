#pragma once
// The state-reporting interface: a mask of machine-state bits (1 homed, 2 busy, 4 locate,
// 8 error, 16 emergency stop), its name, and the listeners told of each change.

#include "vekListenerCO.h"
#include "vekString.h"

class vekStateReporterBase : public vekListenerCO
{
public:
    static constexpr unsigned STATE_HOMED = 1;
    static constexpr unsigned STATE_BUSY = 2;
    static constexpr unsigned STATE_LOCATE = 4;
    static constexpr unsigned STATE_ERROR = 8;
    static constexpr unsigned STATE_ESTOP = 16;
    // The id of the record sent to the listeners; its data is the mask.
    static constexpr int NOTIFY_STATE = 39;

    vekStateReporterBase() = default;
    ~vekStateReporterBase() override = default;

    // Sets (on) or clears the bits, with a detail text for the state; answers the new mask.
    virtual unsigned SetState(unsigned bits, bool on, const vekString& detail) = 0;
    // on ? mask | bits : mask & ~bits.
    virtual unsigned CombineMask(unsigned mask, unsigned bits, bool on) const;
    virtual vekString GetStateName() const = 0;
    virtual void NotifyListeners() = 0;
    virtual void InitialiseDisplay() = 0;
    // all: every bit is set; otherwise any of them.
    virtual bool IsState(unsigned bits, bool all) const;

    unsigned GetMask() const { return m_mask; }

protected:
    unsigned m_mask = 0;
};
