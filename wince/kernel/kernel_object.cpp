#include "wince/kernel/kernel_object.h"

#include <map>

#include "wince/api/error.h"
#include "wince/api/file.h"

namespace wince {

namespace {

struct HandleTable {
    std::map<uintptr_t, std::unique_ptr<KernelObject>> objects;
    // Handle numbers are not reused, so a closed handle never names a new object.
    uintptr_t next = 0x100;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

HANDLE AddKernelObject(std::unique_ptr<KernelObject> object) {
    HandleTable& table = Table();
    uintptr_t number = table.next;
    table.next += 4;
    table.objects.emplace(number, std::move(object));
    return reinterpret_cast<HANDLE>(number);
}

KernelObject* FindKernelObject(HANDLE handle, KernelKind kind) {
    auto it = Table().objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == Table().objects.end() || it->second->kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

namespace {

bool CloseEntry(std::map<uintptr_t, std::unique_ptr<KernelObject>>::iterator it) {
    std::unique_ptr<KernelObject> object = std::move(it->second);
    Table().objects.erase(it);
    return object->Close();
}

}  // namespace

bool CloseKernelObject(HANDLE handle, KernelKind kind) {
    auto it = Table().objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == Table().objects.end() || it->second->kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return CloseEntry(it);
}

bool CloseAnyKernelObject(HANDLE handle) {
    auto it = Table().objects.find(reinterpret_cast<uintptr_t>(handle));
    // A search is ended by FindClose only, as on the device.
    if (it == Table().objects.end() || it->second->kind() == KernelKind::Search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return CloseEntry(it);
}

}  // namespace wince

BOOL CloseHandle(HANDLE object) { return wince::CloseAnyKernelObject(object) ? TRUE : FALSE; }
