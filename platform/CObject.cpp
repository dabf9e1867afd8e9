/*
 * Describes classes by records linked to their base's record, and keeps a registry of those
 * records for finding a class by name and creating its objects. IsKindOf goes from an object's own
 * record up the chain of bases. The registry stores pointers, not copies, so a record must be
 * unregistered before it goes away.
 */
#include "platform/CObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
std::vector<const CRuntimeClass*>& Registry()
{
    // Built on first use, so that registration from another file's static initialisers finds it
    // ready.
    static std::vector<const CRuntimeClass*> records;
    return records;
}
}

const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* record) const
{
    return GetRuntimeClass()->IsDerivedFrom(record);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Compares addresses, not names; a class counts as derived from itself, and a null base gives
    // false.
    for (const CRuntimeClass* record = this; record; record = record->m_pBaseClass)
        if (record == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    if (std::strcmp(className, CObject::classCObject.m_lpszClassName) == 0)
        return &CObject::classCObject;
    // Newest registration first, like the host's look-up chain.
    const auto& records = Registry();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (std::strcmp((*it)->m_lpszClassName, className) == 0)
            return *it;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* record = FromName(className);
    return record ? record->CreateObject() : nullptr;
}

void AfxRegisterRuntimeClass(const CRuntimeClass* record)
{
    // Registering twice keeps one entry, and a null record is ignored.
    if (record && std::find(Registry().begin(), Registry().end(), record) == Registry().end())
        Registry().push_back(record);
}

void AfxUnregisterRuntimeClass(const CRuntimeClass* record)
{
    auto& records = Registry();
    records.erase(std::remove(records.begin(), records.end(), record), records.end());
}
