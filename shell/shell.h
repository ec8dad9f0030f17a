// What the lower subsystems call in the shell. Code below the shell includes
// this header only, never the shell's inner headers.
#pragma once

// The document views record the user's name as the last editor of a changed document.
#include "shell/user_data.h"
// The document commands record saved and opened files in the recent-files list, drop a saved
// document's autosave copy and start the database companion program.
#include "shell/autosave.h"
#include "shell/launching.h"
#include "shell/recent_files.h"
// The view options are saved with the shell's option settings.
#include "shell/option_settings.h"
// The views show the tips on request.
#include "shell/tips_dialog.h"
// Making a template the default registers the file types with the desktop again.
#include "shell/file_types.h"
