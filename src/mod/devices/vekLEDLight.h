#pragma once
// The settings of one signal light: its state (0 off, 1 steady, 2 flashing), its brightness
// (0..100) and its flash on and off times (1..255). A setter given a value out of range
// answers false and keeps the old value; the state setter takes any value.

class vekLEDLight
{
public:
    static constexpr int OFF = 0;
    static constexpr int STEADY = 1;
    static constexpr int FLASHING = 2;

    vekLEDLight() = default;
    vekLEDLight(const vekLEDLight& other) = default;
    vekLEDLight& operator=(const vekLEDLight& other) = default;
    virtual ~vekLEDLight();

    void SetState(int state) { m_state = state; }
    int GetState() const { return m_state; }
    bool SetPower(int power);
    int GetPower() const { return m_power; }
    bool SetOnTime(int onTime);
    int GetOnTime() const { return m_onTime; }
    bool SetOffTime(int offTime);
    int GetOffTime() const { return m_offTime; }

private:
    int m_state = OFF;
    int m_power = 50;
    int m_onTime = 100;
    int m_offTime = 100;
};
