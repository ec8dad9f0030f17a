// Keys that an edit field with the focus handles itself and that must not be
// looked up in the key table.
#pragma once
#include "commandbars/keys/key_table.h"

int IsEditFieldKey(ModifiedKey key);
