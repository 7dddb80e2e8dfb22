#pragma once
// How a bore or boss is measured: chosen automatically, by a helical scan, by a curve scan
// or by single touches.

class vekString;

class vekMeasMethod
{
public:
    enum Code
    {
        AUTO = 0,
        HELIX = 1,
        CURVE = 2,
        TOUCH = 3
    };

    explicit vekMeasMethod(int code) : m_code(code) {}
    vekMeasMethod(const vekMeasMethod& other) = default;
    vekMeasMethod& operator=(const vekMeasMethod& other) = default;
    virtual ~vekMeasMethod();

    int GetCode() const { return m_code; }
    bool operator==(const vekMeasMethod& other) const { return m_code == other.m_code; }
    bool operator!=(const vekMeasMethod& other) const { return !(*this == other); }

private:
    int m_code;
};

// The code of a method name, compared without regard to case; AUTO for any other text.
int MeasMethodFromText(const char* text);
// The name of a code; "AUTO" for a code outside the table.
const char* MeasMethodToText(int code);
