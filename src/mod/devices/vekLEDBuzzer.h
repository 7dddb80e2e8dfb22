#pragma once
// The buzzer settings of a signal light: frequency (1..30, kept but sent in no packet),
// repeat (0..100), on time and off time (1..255). A setter given a value out of range
// answers false and keeps the old value.

class vekLEDBuzzer
{
public:
    vekLEDBuzzer() = default;
    vekLEDBuzzer(const vekLEDBuzzer& other) = default;
    vekLEDBuzzer& operator=(const vekLEDBuzzer& other) = default;
    virtual ~vekLEDBuzzer();

    bool SetFrequency(int frequency);
    int GetFrequency() const { return m_frequency; }
    bool SetRepeat(int repeat);
    int GetRepeat() const { return m_repeat; }
    bool SetOnTime(int onTime);
    int GetOnTime() const { return m_onTime; }
    bool SetOffTime(int offTime);
    int GetOffTime() const { return m_offTime; }

private:
    int m_frequency = 2;
    int m_repeat = 1;
    int m_onTime = 10;
    int m_offTime = 10;
};
