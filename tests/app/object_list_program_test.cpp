// The object list in the running program, reached through a key the user
// gave it in the keyboard map: a frame moved to the top of the list and
// hidden disappears from the page, and one undo brings back its place in the
// list and on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "commandbars/keys/default_keyboard_maps.h"
#include "commandbars/keys/keyboard_map.h"
#include "platform/windows/modified_key.h"
#include "resources/resource_ids.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

constexpr int kMapNameBytes = 40;
constexpr ModifiedKey kObjectListKey = kKeyCtrl | kKeyShift | 'L';

// The standard keyboard map with one more key, as the keyboard dialog saves it.
std::string KeyboardMapWithObjectListKey() {
    int count = 0;
    const KeyboardMapEntry* entries = DefaultKeyboardMapEntries(0, &count);
    std::vector<KeyboardMapEntry> all(entries, entries + count);
    all.push_back({kObjectListKey, 0, static_cast<uint16_t>(kCommandObjectList)});
    std::string bytes(2 + kMapNameBytes + 2 + 6 * all.size(), '\0');
    auto* at = reinterpret_cast<uint8_t*>(&bytes[0]);
    PutU16LE(at, 1);
    const std::string name = "Mine";
    bytes.replace(2, name.size(), name);
    PutU16LE(at + 2 + kMapNameBytes, static_cast<uint16_t>(all.size()));
    uint8_t* entry = at + 2 + kMapNameBytes + 2;
    for (const KeyboardMapEntry& e : all) {
        PutU16LE(entry, e.key);
        PutU16LE(entry + 2, e.secondKey);
        PutU16LE(entry + 4, e.command);
        entry += 6;
    }
    return bytes;
}

class ProgramObjectList : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramObjectList, AFrameMovedToTheTopAndHiddenComesBackWithOneUndo) {
    const char* language = GetParam();
    ProgramRun run;
    ChooseLanguage(run, language);
    run.folder().write("config/quillwerk/QWK.kyt", KeyboardMapWithObjectListKey());
    const std::string prefix = std::string("program_object_list_") + (language[0] == '0' ? "de_" : "en_");
    std::string script = "clock manual\nidle\n";
    // Two text frames drawn with the frame tool.
    for (int top : {130, 250})
        script += "tap 14 133\nidle\ndown 100 " + std::to_string(top) + "\nmove 200 " + std::to_string(top + 30) +
                  "\nup 300 " + std::to_string(top + 60) + "\nidle\n";
    const std::string open = "key Ctrl+Shift+L\nidle\n";
    script += "shot before.png\n" + open + "shot list.png\n";
    // The second frame chosen, moved to the top and hidden, the list confirmed.
    script +=
        "tap 170 174\nidle\ntap 377 169\nidle\ntap 151 311\nidle\nshot changed.png\ntap 449 320\nidle\n"
        "shot hidden.png\n" +
        open + "shot reordered.png\nkey Esc\nidle\nkey Ctrl+Z\nidle\nshot undone.png\n" + open +
        "shot restored.png\nkey Esc\nidle\nkill\n";
    const int exitCode = run.Run(script);
    KeepShots(run, prefix, {"list.png", "changed.png", "hidden.png", "reordered.png", "undone.png"});
    ASSERT_EQ(exitCode, 9);
    // The page below the strips, and the dialog in the middle of the screen.
    const RECT page = {50, 100, 625, 440}, dialog = {131, 105, 508, 375};
    EXPECT_NE(Area(run, "hidden.png", page), Area(run, "before.png", page));
    EXPECT_NE(Area(run, "reordered.png", dialog), Area(run, "list.png", dialog));
    EXPECT_EQ(Area(run, "undone.png", page), Area(run, "before.png", page));
    EXPECT_EQ(Area(run, "restored.png", dialog), Area(run, "list.png", dialog));
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramObjectList, ::testing::Values("2", "0"));

}  // namespace
