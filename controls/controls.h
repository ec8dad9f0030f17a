// What the lower subsystems call in the control toolkit. Code below it
// includes this header only, never its inner headers.
#pragma once

// The painter fills a document's background with its picture.
#include "controls/drawing/picture_fill.h"
