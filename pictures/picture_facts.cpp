/*
 * Holds one shared PictureFacts, which callers read and change in place.
 */
#include "pictures/picture_facts.h"

namespace {

PictureFacts pictureFacts;

}  // namespace

PictureFacts* ThePictureFacts() { return &pictureFacts; }
