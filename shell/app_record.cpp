#include "shell/app_record.h"

AppRecord* TheAppRecord() {
    static AppRecord record{};
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        record.currentFolder[0] = '\\';
    }
    return &record;
}
