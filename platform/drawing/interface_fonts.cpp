/*
 * Keeps the one shared set of interface fonts, zeroed at start-up.
 */
#include "platform/drawing/interface_fonts.h"

namespace {

InterfaceFonts interfaceFonts;

}  // namespace

InterfaceFonts* TheInterfaceFonts() { return &interfaceFonts; }
