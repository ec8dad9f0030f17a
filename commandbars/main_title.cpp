// Interim service: the main frame's title from the stored document title, until the command bars are built.
#include "commandbars/main_title.h"

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "shell/status_text.h"

namespace {

constexpr int kMessageField = 1;

}  // namespace

void UpdateMainTitle() {
    AppRecord* app = TheAppRecord();
    char prefix[64] = {}, untitled[64] = {}, message[400];
    LoadResString(app->instance, kTextStandardFolder, prefix, sizeof prefix);
    LoadResString(app->instance, kTextUntitledName, untitled, sizeof untitled);
    StrCopy(message, prefix);
    StrCat(message, app->documentTitle);
    // Set ahead of the window check, so the message field is updated even while there is no main
    // frame.
    SetStatusText(kMessageField, message, 0);
    if (app->frameWindow == nullptr) return;
    // Only the length of the untitled name is compared, so a title that merely begins with it,
    // such as one with a number added, counts as unnamed too. An empty name is ruled out first
    // because a comparison over zero characters would match every title.
    const bool unnamed = untitled[0] != 0 && StrCmpN(app->documentTitle, untitled, StrLen(untitled)) == 0;
    char program[64] = {};
    LoadResString(app->instance, kTextProgramName, program, sizeof program);
    SetWindowTextNarrow(app->frameWindow, unnamed || app->documentTitle[0] == 0 ? program : app->documentTitle);
}
