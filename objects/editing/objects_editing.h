// What the formatter calls in the objects' editing part. Code below it
// includes this header only, never its inner headers.
#pragma once

// Line filling measures and places inline objects; an inline text frame lays
// its text out again where the line puts it.
#include "objects/editing/inline_objects.h"
