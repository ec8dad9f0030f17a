/*
 * Holds the single flag record; it starts zeroed, so waiting is off at first.
 */
#include "platform/windows/message_loop_flags.h"

namespace {

MessageLoopFlags messageLoopFlags;

}  // namespace

MessageLoopFlags* TheMessageLoopFlags() { return &messageLoopFlags; }
