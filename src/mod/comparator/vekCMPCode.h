#pragma once
// A comparator code with its display text, as states and actions are: the text always
// follows a value that is set ("Invalid" for a value outside the code's table; the value is
// kept); a text that is set keeps the caller's spelling when the table recognises it and
// becomes "Invalid" (value 0) when it does not. Comparisons look at the values only. The
// code class Derived answers its table with a static Table().

#include "vekCMPCodeTable.h"
#include "vekString.h"

template <class Derived>
class vekCMPCode
{
public:
    void SetValue(int value)
    {
        m_value = value;
        m_text = Derived::Table().TextOf(value);
    }
    Derived& operator=(int value)
    {
        SetValue(value);
        return static_cast<Derived&>(*this);
    }
    void SetFromText(const vekString& text)
    {
        m_text = text;
        m_value = Derived::Table().ValueOf(text);
        if (m_value == 0)
            m_text = Derived::Table().TextOf(0);
    }

    int GetValue() const { return m_value; }
    const vekString& GetText() const { return m_text; }

    // Free functions, so that a comparison and its reversed form are one candidate.
    friend bool operator==(const Derived& left, const Derived& right) { return left.GetValue() == right.GetValue(); }
    friend bool operator==(const Derived& code, int value) { return code.GetValue() == value; }

protected:
    explicit vekCMPCode(int value) { SetValue(value); }
    vekCMPCode(const vekCMPCode& other) = default;
    vekCMPCode& operator=(const vekCMPCode& other) = default;
    ~vekCMPCode() = default;

private:
    int m_value = 0;
    vekString m_text;
};
