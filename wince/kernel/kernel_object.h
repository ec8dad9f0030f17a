// Kernel objects behind HANDLE values: files, processes and mutexes. Handles
// are numbers in a table, never addresses, so a stale or forged handle is
// refused with ERROR_INVALID_HANDLE instead of being followed.
#pragma once
#include <memory>

#include "wince/api/types.h"

namespace wince {

enum class KernelKind { File, Search, Process, Mutex };

class KernelObject {
public:
    explicit KernelObject(KernelKind kind) : kind_(kind) {}
    virtual ~KernelObject() = default;
    KernelKind kind() const { return kind_; }
    // Called by CloseHandle before the object is destroyed; false reports a
    // failure (the error already set) although the handle is closed anyway.
    virtual bool Close() { return true; }

private:
    KernelKind kind_;
};

HANDLE AddKernelObject(std::unique_ptr<KernelObject> object);
// The object of a handle if it is of that kind; else nullptr and ERROR_INVALID_HANDLE.
KernelObject* FindKernelObject(HANDLE handle, KernelKind kind);
// Closes and destroys the object; false for an unknown handle or a failed close.
bool CloseKernelObject(HANDLE handle, KernelKind kind);
bool CloseAnyKernelObject(HANDLE handle);

}  // namespace wince
