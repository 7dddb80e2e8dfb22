#pragma once
// Sensor tips stored by value in one array that grows by 32 tips. A tip keeps every field,
// its name included, when it is added and when the array grows.
#include "vekContainer.h"
#include "vekSensorTip.h"

class vekSensorTipCO : public vekContainer
{
public:
    vekSensorTipCO();
    vekSensorTipCO(const vekSensorTipCO&) = delete;
    ~vekSensorTipCO() override;
    // Empties this collection, adds a copy of every tip of the other and takes its current index.
    vekSensorTipCO& operator=(const vekSensorTipCO& other);

    // Copies the tip into the next slot, growing first when full; answers its index. The
    // tip may be one of the collection's own.
    int Add(const vekSensorTip& tip);
    // Adds every tip of the other in order; answers the other's count.
    int AddAll(const vekSensorTipCO& other);
    // The index of the first tip that Equals the given one, or -1.
    int FindEqual(const vekSensorTip& tip) const;
    // The index of that very stored tip, which also becomes the current index; -1 when it
    // is not one of this collection's.
    int Find(const vekSensorTip* tip);
    // The index is not checked.
    vekSensorTip& GetAt(int index) { return m_tips[index]; }
    const vekSensorTip& GetAt(int index) const { return m_tips[index]; }
    vekSensorTip& operator[](int index) { return m_tips[index]; }
    // The tip at the current index; not checked.
    vekSensorTip& GetCurrent() { return m_tips[m_current]; }
    int GetCurrentIndex() const { return m_current; }
    bool HasCurrent() const { return m_current >= 0; }
    bool IsCurrentValid() const { return m_count >= 1 && m_current >= 0 && m_current < m_count; }
    // Sets the current index and the value kept with it; answers the previous current index.
    int SetCurrent(int index, int value);
    int GetCurrentValue() const { return m_currentValue; }
    // The current index, which is then reset to -1.
    int TakeCurrentIndex();

    // Count 0 and no current tip; the stored tips are reused by later Adds.
    void Reset() override;
    // 32 more slots; every stored tip is carried over whole.
    void Expand() override;

private:
    vekSensorTip* m_tips = nullptr;
    int m_current = -1;
    int m_currentValue = 0;
};
