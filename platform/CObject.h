// CObject and run-time class records: classes that can be created by name
// and written to an archive, as the host's class library offers them.
#pragma once

#include "PlatformApi.h"

class CArchive;
class CObject;

class PLATFORM_API CDumpContext {};

struct PLATFORM_API CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    unsigned m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // New object of this class, owned by the caller; null when the class
    // cannot be created dynamically.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Looks a registered class up by name (exact case); null when unknown.
    static const CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);
};

// Registers a class record for look-up by name while the module that owns it
// is loaded; the record must outlive the registration.
PLATFORM_API void AfxRegisterRuntimeClass(const CRuntimeClass* record);
PLATFORM_API void AfxUnregisterRuntimeClass(const CRuntimeClass* record);

// Virtual operations in the class library's slot order: the run-time class
// query, the destructor, Serialize, and two diagnostics.
class PLATFORM_API CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

    bool IsKindOf(const CRuntimeClass* record) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(name) (&name::class##name)

// Declares the class record and the factory of a serialisable class.
#define DECLARE_SERIAL(name)                                       \
public:                                                            \
    static const CRuntimeClass class##name;                        \
    const CRuntimeClass* GetRuntimeClass() const override;         \
    static CObject* CreateObject();

// Defines them; register the record with AfxRegisterRuntimeClass at load.
#define IMPLEMENT_SERIAL(name, base, schema)                                      \
    CObject* name::CreateObject() { return new name; }                            \
    const CRuntimeClass name::class##name = {#name, int(sizeof(name)), schema,    \
                                             &name::CreateObject, RUNTIME_CLASS(base)}; \
    const CRuntimeClass* name::GetRuntimeClass() const { return &name::class##name; }
