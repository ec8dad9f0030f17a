// The root of the program's classes: a serial number, an owner link and the
// virtual destructor every class has.
#pragma once
#include <cstddef>
#include <cstdint>

// Serial numbers never fall below this value.
constexpr uint32_t kFirstObjectSerial = 8192;

class ObjectRoot {
public:
    ObjectRoot();
    // A copy is an object of its own: a new serial number and no owner.
    ObjectRoot(const ObjectRoot&);
    ObjectRoot& operator=(const ObjectRoot&) { return *this; }
    virtual ~ObjectRoot();

    // Objects live in blocks of the process-wide allocator; new gives NULL
    // (and constructs nothing) when memory is refused.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    uint32_t serial;
    ObjectRoot* owner;
};

// A new serial number and no owner; every constructor runs it first.
void InitObjectRoot(ObjectRoot* object);
// Ends the root part: the object no longer names an owner. Every destructor
// ends with it (through ~ObjectRoot); the language restores the root's table.
void DestroyObjectRoot(ObjectRoot* object);
// Gives an existing object a new serial number and sets its owner.
uint32_t AssignObjectSerial(ObjectRoot* object, ObjectRoot* owner);
uint32_t NextObjectSerial();
// The serial counter's value after counter: one more, at least kFirstObjectSerial.
uint32_t FollowingObjectSerial(uint32_t counter);
