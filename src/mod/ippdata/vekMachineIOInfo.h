#pragma once
// The state of one machine input or output: its type (0 not set), its status (0 not set,
// 1 unavailable, 2 high, 3 low) and its pin number (-1 not set), tagged like every request
// record.

#include "vekBaseInfo.h"

class vekMachineIOInfo : public vekBaseInfo
{
public:
    enum
    {
        STATUS_UNAVAILABLE = 1,
        STATUS_HIGH = 2,
        STATUS_LOW = 3
    };
    // What GetValue answers for a status that is neither high nor low.
    static constexpr int NO_VALUE = 99999;

    vekMachineIOInfo() = default;
    vekMachineIOInfo(const vekMachineIOInfo& other) = default;
    vekMachineIOInfo& operator=(const vekMachineIOInfo& other) = default;
    ~vekMachineIOInfo() override;

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    int GetPinNo() const { return m_pinNo; }
    void SetPinNo(int pinNo) { m_pinNo = pinNo; }

    // 1 for high, 0 for low, NO_VALUE otherwise.
    int GetValue() const;
    // High or low.
    bool IsAvailable() const { return m_status == STATUS_HIGH || m_status == STATUS_LOW; }
    // Type, status and pin number all set.
    bool IsValid() const { return m_type != 0 && m_status != 0 && m_pinNo != -1; }

    void CopyFrom(const vekMachineIOInfo& other) { *this = other; }
    bool IsEqual(const vekMachineIOInfo& other) const;
    bool IsNotEqual(const vekMachineIOInfo& other) const { return !IsEqual(other); }
    bool operator==(const vekMachineIOInfo& other) const { return IsEqual(other); }
    bool operator!=(const vekMachineIOInfo& other) const { return !IsEqual(other); }

private:
    int m_type = 0;
    int m_status = 0;
    int m_pinNo = -1;
};
