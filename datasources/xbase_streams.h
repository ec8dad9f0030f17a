// The xBase kit reads and writes the program's files through file streams.
#pragma once

#include "kits/xbase/xbase.h"

struct FileStream;

XbaseIo XbaseStreamIo(FileStream* stream);
