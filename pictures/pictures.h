// What the lower subsystems call in the picture files. Code below them
// includes this header only, never their inner headers.
#pragma once

// RTF writes pictures into picture files and places picture objects that refer to them.
#include "pictures/picture_ref.h"
