#pragma once
// What kind of run a comparator request names: a state value with its display text. The
// text always follows a value that is set; a text that is set keeps the caller's spelling
// when it names a state, and becomes "Invalid" (value 0) when it does not.

#include "vekString.h"

class vekComparatorState
{
public:
    static constexpr int INVALID = 0;
    static constexpr int INACTIVE = 1;
    static constexpr int MASTER = 2;
    static constexpr int CALIBRATE = 3;
    static constexpr int MEASURE = 4;
    static constexpr int RESET = 5;

    // Invalid.
    vekComparatorState();
    // The value with its text ("Invalid" for a value outside the table; the value is kept).
    explicit vekComparatorState(int value);
    vekComparatorState(const vekComparatorState& other) = default;
    vekComparatorState& operator=(const vekComparatorState& other) = default;
    virtual ~vekComparatorState();

    void SetValue(int value);
    vekComparatorState& operator=(int value)
    {
        SetValue(value);
        return *this;
    }
    // Texts are tried, ignoring case, in the order Measure, Master, Reset, Calibrate,
    // Inactive; "Invalid" gives Invalid.
    void SetFromText(const vekString& text);

    int GetValue() const { return m_value; }
    const vekString& GetText() const { return m_text; }

    // Values only.
    bool operator==(const vekComparatorState& other) const { return m_value == other.m_value; }
    bool operator!=(const vekComparatorState& other) const { return m_value != other.m_value; }
    bool operator==(int value) const { return m_value == value; }
    bool operator!=(int value) const { return m_value != value; }

private:
    int m_value = INVALID;
    vekString m_text;
};
