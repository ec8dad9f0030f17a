/*
 * Keeps the one printer record of the process, zeroed at start.
 */
#include "platform/drawing/printer_facts.h"

namespace {

PrinterFacts printerFacts;

}  // namespace

PrinterFacts* ThePrinterFacts() { return &printerFacts; }
