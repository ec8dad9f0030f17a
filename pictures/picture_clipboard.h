// Pictures leaving through the clipboard: a picture of any format the filters
// read is offered as a DIB.
#pragma once

struct PictureRef;

// Writes the picture as CF_DIB to the open clipboard; 1 when the clipboard took it.
int CopyPictureRefToClipboard(const PictureRef* picture);
