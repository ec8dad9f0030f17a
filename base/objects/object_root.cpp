/*
 * Gives each constructed object a serial number from one counter and routes its memory through the
 * process allocator.
 */
#include "base/objects/object_root.h"

#include "base/memory/allocator.h"

namespace {

uint32_t serialCounter = 0;

}  // namespace

uint32_t FollowingObjectSerial(uint32_t counter) {
    const uint32_t next = counter + 1;  // wraps past 0xFFFFFFFF
    // Both a fresh counter (0 gives 1) and a wrapped one (0xFFFFFFFF gives 0) land on 8192.
    return next <= kFirstObjectSerial ? kFirstObjectSerial : next;
}

uint32_t NextObjectSerial() {
    serialCounter = FollowingObjectSerial(serialCounter);
    return serialCounter;
}

void InitObjectRoot(ObjectRoot* object) {
    object->serial = NextObjectSerial();
    object->owner = nullptr;
}

uint32_t AssignObjectSerial(ObjectRoot* object, ObjectRoot* owner) {
    object->serial = NextObjectSerial();
    object->owner = owner;
    return object->serial;
}

ObjectRoot::ObjectRoot() { InitObjectRoot(this); }

ObjectRoot::ObjectRoot(const ObjectRoot&) { InitObjectRoot(this); }

ObjectRoot::~ObjectRoot() { DestroyObjectRoot(this); }

void DestroyObjectRoot(ObjectRoot* object) { object->owner = nullptr; }

void* ObjectRoot::operator new(size_t size) noexcept {
    // The size is checked before it is narrowed to 32 bits. Since operator new is noexcept, a null
    // result makes the new expression skip the constructor.
    return size > kMaxMemRequest ? nullptr : MemAlloc(static_cast<uint32_t>(size));
}

void ObjectRoot::operator delete(void* block) noexcept { MemFree(block); }
