#pragma once
// Handler of the extended error status (GetXtdErrStatus): reads the homed, user-enabled
// and error-status flags and records the server's errors, each also reported to the server
// interface as a server error. The metrology-temperature warning (controller code
// TEMPERATURE_WARNING) is not an error: it is not recorded, and when it is the only thing
// reported the error status is cleared.

#include "vekIntArray.h"
#include "vekRxHDLR.h"
#include "vekStringArray.h"

class vekRxExtErrEventHDLR : public vekRxHDLR
{
public:
    static constexpr int TEMPERATURE_WARNING = 4706;

    explicit vekRxExtErrEventHDLR(zolRxEvents* serverInterface);
    ~vekRxExtErrEventHDLR() override;

    void OnData(const vekString& text) override;
    // Copies the three flags, not the recorded errors.
    vekRxExtErrEventHDLR* Clone() const override;

    bool IsHomed() const { return m_isHomed; }
    bool IsUserEnabled() const { return m_isUserEnabled; }
    bool GetErrStatus() const { return m_errStatus; }
    bool HasErrors() const { return m_errorNumbers.GetCount() > 0; }
    bool HasErrorNumber(int number) const;
    const vekIntArray& GetErrorNumbers() const { return m_errorNumbers; }
    // One line per recorded error: the number, a blank, the text and "\r\n".
    vekString GetErrorListText() const;
    // The three flags false and no recorded error.
    void Reset();

private:
    bool m_isHomed = false;
    bool m_isUserEnabled = false;
    bool m_errStatus = false;
    vekIntArray m_errorNumbers{32};
    vekStringArray m_errorTexts;

    void ClearErrors();
};
