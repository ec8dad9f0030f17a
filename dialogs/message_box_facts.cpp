/*
 * Holds one zero-initialised record shared by the whole program.
 */
#include "dialogs/message_box_facts.h"

namespace {

MessageBoxFacts messageBoxState;

}  // namespace

MessageBoxFacts* TheMessageBoxFacts() { return &messageBoxState; }
