/*
 * Keeps the class registry as a linked list threaded through the records themselves: constructing
 * a record pushes it at the head, and Find walks from there. The base links form a second chain,
 * which IsDerivedFrom follows. The list holds bare pointers, so a record must outlive every
 * lookup.
 */
#include "vekClassInfo.h"

#include <cstring>

namespace
{
// Head of the registry. Constant-initialised, so records of any module may register
// during static initialisation; written only then, on one thread, and read afterwards.
const vekClassInfo* s_registryHead = nullptr;
}

vekClassInfo::vekClassInfo(const char* className, vekClassFactory factory)
    : vekClassInfo(className, factory, nullptr)
{
}

vekClassInfo::vekClassInfo(const char* className, vekClassFactory factory, const vekClassInfo* baseInfo)
    : m_className(className)
    , m_factory(factory)
    , m_next(s_registryHead)
    , m_baseInfo(baseInfo)
{
    // The initialiser list has already put the old head in m_next; with the head set first, the
    // record would link to itself.
    s_registryHead = this;
}

vekClassInfo::~vekClassInfo() = default;

const vekClassInfo* vekClassInfo::Find(const char* className)
{
    if (!className)
        return nullptr;
    for (const vekClassInfo* record = s_registryHead; record; record = record->m_next)
    {
        if (record->m_className && std::strcmp(record->m_className, className) == 0)
            return record;
    }
    return nullptr;
}

const vekClassInfo* vekClassInfo::GetFirst()
{
    return s_registryHead;
}

bool vekClassInfo::IsDerivedFrom(const vekClassInfo* record, const vekClassInfo* target)
{
    // The record is tested before its base, so a class counts as derived from itself. A null
    // target never matches, because the loop ends first.
    for (; record; record = record->m_baseInfo)
    {
        if (record == target)
            return true;
    }
    return false;
}

vekClassBase* vekClassInfo::CreateObject() const
{
    return m_factory ? m_factory() : nullptr;
}
