#pragma once
// What a comparator request asks to do: an action value with its display text. The text
// always follows a value that is set; a text that is set keeps the caller's spelling when it
// names an action, and becomes "Invalid" (value 0) when it does not.

#include "vekString.h"

class vekComparatorAction
{
public:
    static constexpr int INVALID = 0;
    static constexpr int NO_ACTION = 1; // the idle action; never recognised as a text
    static constexpr int START = 2;
    static constexpr int END = 3;
    static constexpr int LOAD = 4;
    static constexpr int QUIT = 5;
    static constexpr int RESET = 6;
    static constexpr int ALIGN = 7; // acted on by the gauge comparator only

    // Invalid.
    vekComparatorAction();
    // The value with its text ("Invalid" for a value outside the table; the value is kept).
    explicit vekComparatorAction(int value);
    vekComparatorAction(const vekComparatorAction& other) = default;
    vekComparatorAction& operator=(const vekComparatorAction& other) = default;
    virtual ~vekComparatorAction();

    void SetValue(int value);
    vekComparatorAction& operator=(int value)
    {
        SetValue(value);
        return *this;
    }
    // Texts are tried, ignoring case, in the order End, Start, Reset, Load, Quit, Align.
    void SetFromText(const vekString& text);

    int GetValue() const { return m_value; }
    const vekString& GetText() const { return m_text; }

    // Values only.
    bool operator==(const vekComparatorAction& other) const { return m_value == other.m_value; }
    bool operator!=(const vekComparatorAction& other) const { return m_value != other.m_value; }
    bool operator==(int value) const { return m_value == value; }
    bool operator!=(int value) const { return m_value != value; }

private:
    int m_value = INVALID;
    vekString m_text;
};
