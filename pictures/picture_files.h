// Binding picture references to their files, and the counted temporary
// picture files: every copy of a reference that names a temporary file holds
// one use of it, and the file is deleted with its last use.
#pragma once
#include <cstdint>

struct PictureRef;

// The entry of the temporary file of that path (ignoring case), or -1.
int FindTempPictureFile(const char* path);
// One more use of the temporary file of that path; 1, or 0 when the table
// cannot grow (the use is then not counted).
int AddTempPictureFile(const char* path);
// One use less; the file is deleted with its last use. A path not in the
// table is left alone.
void ReleaseTempPictureFile(const char* path);
// Binds the reference to path and the offset of its data there. A temporary
// file it named before loses its use; a temporary path gains one (the
// reference is then marked kPictureOwnTempFile). Result: the offset.
uint32_t SetPictureFile(PictureRef* picture, const char* path, uint32_t offset, int temporary);
// Gives back the reference's use of its temporary file; the reference no
// longer counts as holding one, so a second release deletes nothing. 1.
int ReleasePictureFile(PictureRef* picture);
// Copies the reference; a copy of one on a temporary file holds a use of its own. 1.
int CopyPictureRef(const PictureRef* source, PictureRef* target);
