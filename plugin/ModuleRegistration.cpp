/*
 * Resources join first, because their refusal ends the registration before the class is
 * registered; unloading undoes the two steps in reverse order.
 */
#include "plugin/ModuleRegistration.h"

#include "core/LayoutItem.h"
#include "platform/CObject.h"
#include "resources/QuiltaneResources.h"

bool RegisterQuiltaneModule()
{
    if (!AfxAddResourceModule(&QuiltaneResourceModule()))
        return false;
    AfxRegisterRuntimeClass(RUNTIME_CLASS(CLayoutItem));
    return true;
}

void UnregisterQuiltaneModule()
{
    AfxUnregisterRuntimeClass(RUNTIME_CLASS(CLayoutItem));
    AfxRemoveResourceModule(&QuiltaneResourceModule());
}
