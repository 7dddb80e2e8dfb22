#pragma once
// The request record of an open-port command: the port number and the enumerated port
// name.

#include "vekBaseInfo.h"

class vekOpenPortInfo : public vekBaseInfo
{
public:
    // Tag "BADTAG", no error, number and name 0.
    vekOpenPortInfo();
    vekOpenPortInfo(const vekOpenPortInfo& other);
    vekOpenPortInfo& operator=(const vekOpenPortInfo& other);
    ~vekOpenPortInfo() override;
    // The tag and the error, then both values.
    void Assign(const vekOpenPortInfo& other);

    int GetPortNumber() const { return m_portNumber; }
    void SetPortNumber(int number) { m_portNumber = number; }
    const int& GetPortName() const { return m_portName; }
    void SetPortName(const int& name) { m_portName = name; }

    // Equal numbers and names; the tag and the error are not compared.
    bool operator==(const vekOpenPortInfo& other) const;
    bool operator!=(const vekOpenPortInfo& other) const { return !(*this == other); }

private:
    int m_portNumber = 0;
    int m_portName = 0;
};
