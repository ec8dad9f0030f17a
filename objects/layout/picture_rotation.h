// A picture turned by quarter turns: where the turned picture starts inside
// the object and how large it is before the turn.
#pragma once

struct Document;
struct PictureObject;

// Marks the picture for the writer and, inline, its paragraph for layout.
void SetPictureLayoutStale(PictureObject* picture);
// The offset and unturned size from the object's inner size and rotation;
// rotations other than 0 to 3 whole quarter turns leave them as they are.
void FitPictureRotation(PictureObject* picture);
// After the picture's size or borders changed: both of the above.
void UpdatePictureRotation(Document* document, PictureObject* picture);
