// The kernel's objects (open files, file searches) behind handles that are
// never reused, so a stale handle finds nothing instead of a newer object.
#pragma once

#include "platform/win_kernel.h"

#include <memory>

namespace tubrix_platform::shellarea {

struct KernelObject {
    virtual ~KernelObject() = default;
};

HANDLE addKernelObject(std::unique_ptr<KernelObject> object);
KernelObject* findKernelObject(HANDLE handle);
// False when the handle names no live object.
bool removeKernelObject(HANDLE handle);

template <class T>
T* kernelObject(HANDLE handle)
{
    return dynamic_cast<T*>(findKernelObject(handle));
}

}  // namespace tubrix_platform::shellarea
