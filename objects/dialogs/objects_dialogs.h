// What the lower layers call in the objects' dialogs. Code below them
// includes this header only, never their inner headers.
#pragma once

// Native files ask the user about linked pictures whose file is gone.
#include "objects/dialogs/missing_picture_dialog.h"
