#include "dialogs/password_entry.h"

int RunPasswordEntryDialog(int, char* out, int size) {
    if (out && size > 0) out[0] = 0;
    return 0;
}
