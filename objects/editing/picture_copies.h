// Temporary copies of picture data, for pictures that must not depend on the
// file they came from (data inside another document's file).
#pragma once
#include <cstdint>

// Copies length bytes (0: to the end) of the file path from offset into a new
// temporary picture file and puts its name into path (kPicturePathSize). 0,
// or the number of the message that says what failed; nothing is left behind
// then. The copy is not counted yet: the caller binds it with SetPictureFile.
int CopyPictureToTemp(char* path, uint32_t offset, uint32_t length);
