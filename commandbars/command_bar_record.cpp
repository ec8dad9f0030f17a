/*
 * Holds the one command bar record of the program, which callers of the accessor share; its fields
 * start at zero except stripContext.
 */
#include "commandbars/command_bar_record.h"

namespace {

CommandBarRecord commandBarRecord;

}  // namespace

CommandBarRecord* TheCommandBarRecord() { return &commandBarRecord; }
