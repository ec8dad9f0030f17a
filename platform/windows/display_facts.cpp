/*
 * Holds the one shared DisplayFacts record and hands out its address.
 */
#include "platform/windows/display_facts.h"

namespace {

DisplayFacts displayFacts;

}  // namespace

DisplayFacts* TheDisplayFacts() { return &displayFacts; }
