// How the controls of dialogs look and feel: the cursor dialogs set and the
// picture painted as their background. The dialog manager and the shell set them.
#pragma once
#include <cstdint>

struct ControlLook {
    int32_t dialogCursor;      // cursor id that dialogs and controls set (the arrow)
    int32_t dialogPictureSet;  // 1 when dialogPicture is not empty
    char dialogPicture[257];   // picture painted as dialog background
};

ControlLook* TheControlLook();
