#pragma once
// Intrusive reference count for objects shared through vekSmartPTR. A new object holds no
// reference; the Release that takes the count from 1 to 0 deletes it. The count itself is
// atomic, so holders on different threads may take and drop references at the same time
// (the object's other members are not protected by it). The count is changed through the
// compiler's atomic built-ins, which keeps <atomic> out of this widely included header.

#include <cstdint>

class vekRefCountedBase
{
public:
    // Construction, copy and destruction are inline: many small counted values (points in a
    // list) are made and dropped in bulk.
    vekRefCountedBase() = default;
    // A copy is a new object: it starts without references.
    vekRefCountedBase(const vekRefCountedBase&) : m_refCount(0) {}
    // The count belongs to the object, not to its value: assignment keeps it.
    vekRefCountedBase& operator=(const vekRefCountedBase&) { return *this; }

    virtual void AddRef();
    // Count - 1; deletes the object when the count was 1. At a count of 0 or below the count
    // only goes further down, nothing is deleted, and the misuse is reported through
    // ReportCastError.
    virtual void Release();
    virtual ~vekRefCountedBase() = default;

    int GetRefCount() const { return __atomic_load_n(&m_refCount, __ATOMIC_RELAXED); }

private:
    int32_t m_refCount = 0;
};

// The message reported for a Release of an object that holds no reference.
inline constexpr const char* vekRELEASE_WITHOUT_REFERENCE =
    "Incorrect release! The object's reference count is not above 0";
