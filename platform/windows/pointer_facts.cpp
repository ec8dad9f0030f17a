/*
 * Holds the single pointer record, which starts with no pointer seen and null handles.
 */
#include "platform/windows/pointer_facts.h"

namespace {

PointerFacts pointerFacts;

}  // namespace

PointerFacts* ThePointerFacts() { return &pointerFacts; }
