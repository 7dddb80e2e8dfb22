#pragma once
// The root of every probe-path item kind: a guid and a name (the XML attributes "guid" and
// "name"), a problem code (Validate) and a copy (Clone).

#include "vekPPClassRecord.h"
#include "vekString.h"

// Declares the run-time class record of an item class.
#define VEK_PP_DECLARE_CLASS()                                                                                  \
public:                                                                                                       \
    static const vekPPClassRecord s_classRecord;                                                              \
    const vekPPClassRecord* GetRuntimeClass() const override { return &s_classRecord; }

// Defines the record of the class with the record of its base.
#define VEK_PP_DEFINE_CLASS(cls, base) const vekPPClassRecord cls::s_classRecord(#cls, &base::s_classRecord);

class vekProbePathItem
{
public:
    static const vekPPClassRecord s_classRecord;
    virtual const vekPPClassRecord* GetRuntimeClass() const { return &s_classRecord; }

    vekProbePathItem() = default;
    vekProbePathItem(const vekProbePathItem& other) = default;
    vekProbePathItem& operator=(const vekProbePathItem&) = delete;
    virtual ~vekProbePathItem() = default;

    // The problem code of the item: 0 when sound.
    virtual int Validate() const { return 0; }
    // A new copy owned by the caller; null for kinds that have no copy.
    virtual vekProbePathItem* Clone() const { return nullptr; }

    // Exact-kind and kind-of tests.
    bool IsExactly(const vekPPClassRecord& record) const { return GetRuntimeClass() == &record; }
    bool IsKindOf(const vekPPClassRecord& record) const { return GetRuntimeClass()->IsKindOf(&record); }

    const vekString& GetGuid() const { return m_guid; }
    const vekString& GetGUID() const { return m_guid; }
    void SetGuid(const vekString& guid) { m_guid = guid; }
    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }

private:
    vekString m_guid;
    vekString m_name;
};
