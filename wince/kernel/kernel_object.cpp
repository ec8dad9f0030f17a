/*
 * Keeps all kernel objects in one handle table: lookups compare the kind as well as the handle,
 * and closing takes the object out of the table and returns what its Close reports.
 */
#include "wince/kernel/kernel_object.h"

#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/common/handle_table.h"

namespace wince {

namespace {

HandleTable<KernelObject, HANDLE>& Table() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static HandleTable<KernelObject, HANDLE> table(0x100, 4);
    return table;
}

}  // namespace

HANDLE AddKernelObject(std::unique_ptr<KernelObject> object) { return Table().Add(std::move(object)); }

KernelObject* FindKernelObject(HANDLE handle, KernelKind kind) {
    KernelObject* object = Table().Find(handle);
    if (!object || object->kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return object;
}

bool CloseKernelObject(HANDLE handle, KernelKind kind) {
    if (!FindKernelObject(handle, kind)) return false;
    // The handle leaves the table before Close runs, so it is gone even when Close fails.
    return Table().Take(handle)->Close();
}

bool CloseAnyKernelObject(HANDLE handle) {
    KernelObject* object = Table().Find(handle);
    // A search is ended by FindClose only, as on the device.
    if (!object || object->kind() == KernelKind::Search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return Table().Take(handle)->Close();
}

}  // namespace wince

BOOL CloseHandle(HANDLE object) { return wince::CloseAnyKernelObject(object) ? TRUE : FALSE; }
