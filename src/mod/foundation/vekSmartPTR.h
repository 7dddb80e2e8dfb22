#pragma once
// Holds one reference to a vekRefCountedBase object (or to none). Typed smart pointers,
// named after their class with the suffix PTR, derive from it, keep the object a second
// time as a typed pointer and override Clone.

class vekRefCountedBase;

class vekSmartPTR
{
public:
    // Holds the object (null allowed) and takes a reference to it.
    vekSmartPTR(vekRefCountedBase* object = nullptr);
    vekSmartPTR(const vekSmartPTR& other);
    vekSmartPTR& operator=(const vekSmartPTR& other);

    // A new smart pointer on the heap holding a further reference to the same object;
    // the caller deletes it.
    virtual vekSmartPTR* Clone() const;
    // Releases the object.
    virtual ~vekSmartPTR();

    // Holds another object: the new one gains its reference before the old one loses its
    // own, so an object assigned to itself through another pointer stays alive.
    void Set(vekRefCountedBase* object);
    bool IsNull() const { return m_object == nullptr; }
    vekRefCountedBase* Get() const { return m_object; }

private:
    vekRefCountedBase* m_object = nullptr;
};
