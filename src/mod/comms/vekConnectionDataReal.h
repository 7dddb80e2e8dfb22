#pragma once
// A connection packet: a name, a text, a code and a list of doubles, exchanged as one
// "|"-separated text that begins with its own length, for example
// 27|ClientUndefined|abc|0|0| (values follow the count, each with ten decimals).
// A name or text that is empty travels as one blank.

#include "vekConnectionData.h"

#include <cstdint>
#include <memory>

class vekConnectionDataReal : public vekConnectionData
{
public:
    static constexpr int MAX_NAME_LENGTH = 255;

    // Reset (count).
    explicit vekConnectionDataReal(int count = 0);
    ~vekConnectionDataReal() override;

    // Base fields, name, code and values.
    virtual void AssignReal(const vekConnectionDataReal& other);
    void Assign(const vekConnectionData& other) override;
    // The serial form, a text of this packet's own.
    vekString GetSerial() const override;
    // Reads a serial form (see the .cpp); malformed texts are read as far as they go.
    // Answers the length of the name field plus one, or 0 when the text has no name field.
    int SetSerial(const vekString& text) override;

    // Code 0, empty text, block size 0, `count` values of -1, the name "ClientUndefined".
    void Reset(int count);
    // Replaces the values by `count` values of -1 (none for 0 or less).
    void SetCount(int count);
    int GetCount() const { return m_count; }
    // The value at index; callers keep 0 <= index < GetCount().
    double& GetValue(int index) { return m_values[index]; }
    double GetValue(int index) const { return m_values[index]; }
    int GetCode() const { return m_code; }
    void SetCode(int code) { m_code = code; }
    const vekString& GetName() const { return m_name; }
    // Names longer than MAX_NAME_LENGTH are cut to it.
    void SetName(const vekString& name);
    // Marks a packet that a queue consumer has taken.
    bool IsTaken() const { return m_taken; }
    void SetTaken(bool taken) { m_taken = taken; }

private:
    vekString m_name;
    int32_t m_code = 0;
    std::unique_ptr<double[]> m_values;
    int32_t m_count = 0;
    bool m_taken = false;

    // A packet of at most two fields: a session command in the name gives its code and
    // argument, any other name the code 8.
    void ClassifyBareText();
};
