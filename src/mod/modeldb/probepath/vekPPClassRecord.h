#pragma once
// The run-time class record of a probe-path item kind: its name and the record of its base
// kind. Records are compared by identity: one static record per class.

class vekPPClassRecord
{
public:
    vekPPClassRecord(const char* name, const vekPPClassRecord* base) : m_name(name), m_base(base) {}
    vekPPClassRecord(const vekPPClassRecord&) = delete;
    vekPPClassRecord& operator=(const vekPPClassRecord&) = delete;

    const char* GetName() const { return m_name; }
    const vekPPClassRecord* GetBase() const { return m_base; }
    // True when this record is the other one or derives from it.
    bool IsKindOf(const vekPPClassRecord* other) const;

private:
    const char* m_name;
    const vekPPClassRecord* m_base;
};
