/*
 * Turns help commands into calls of the viewer, from a help file path and two topic numbers kept
 * for the whole program. InitHelpFile sets the path and the first topic. Windows and menus then
 * move the topics through the setters, which map each number to the topic whose page it shares
 * before storing it. ShowHelp reads that state, picks file, viewer command and topic, and passes
 * them to ShowHelpTopic.
 */
#include "platform/windows/help.h"

#include "base/files/paths.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "platform/windows/help_viewer.h"
#include "resources/resource_ids.h"

namespace {

// Empty until SetHelpFilePath first succeeds; a refused path leaves the earlier one in place.
char helpFilePath[kHelpPathSize];
// Both topics are stored already mapped. Since the map turns 0 into 1, a value of 0 means that no
// topic has been set yet.
int32_t currentTopic;
int32_t contextTopic;

// Both ends are inclusive, so a single number has first equal to last.
struct TopicRange {
    int32_t first;
    int32_t last;
    int32_t topic;
};

// Commands and dialogs that share the page of another topic.
constexpr TopicRange kTopicMap[] = {
    {0, 0, 1},          {100, 100, 1},      {16006, 16006, 1},  {-1, -1, 1},        {5500, 5503, 100},
    {5505, 5507, 100},  {6475, 6475, 100},  {6495, 6495, 100},  {6703, 6703, 100},  {1205, 1205, 1204},
    {9500, 9500, 1211}, {1231, 1233, 1230}, {1244, 1245, 1240}, {1247, 1247, 1240}, {1256, 1257, 1240},
    {2028, 2028, 2046}, {1220, 1220, 3002}, {6211, 6211, 5040}, {1020, 1029, 5601}, {6450, 6450, 5601},
    {1234, 1234, 5602}, {5605, 5606, 5603}, {6435, 6435, 5603}, {5702, 5703, 5701}, {5705, 5705, 5701},
    {3550, 3550, 5707}, {3552, 3552, 5707}, {3560, 3560, 5708}, {3562, 3562, 5708}, {6009, 6009, 5710},
    {2027, 2027, 5711}, {2030, 2030, 5711}, {5917, 5918, 5711}, {2010, 2010, 5713}, {5715, 5715, 5714},
    {5801, 5803, 5800}, {5813, 5813, 5800}, {5806, 5812, 5805}, {5822, 5822, 5821}, {7117, 7117, 5821},
    {2025, 2026, 5900}, {5902, 5906, 5900}, {2005, 2005, 5914}, {2020, 2020, 5914}, {5915, 5915, 5914},
    {5953, 5953, 5951}, {6410, 6410, 6000}, {1016, 1017, 6005}, {6008, 6008, 6007}, {6011, 6011, 6010},
    {6440, 6440, 6010}, {6026, 6029, 6025}, {6103, 6103, 6102}, {6108, 6109, 6102}, {6106, 6107, 6105},
    {6425, 6425, 6205}, {6522, 6522, 6205}, {6219, 6219, 6218}, {6221, 6221, 6218}, {6222, 6222, 6220},
    {1000, 1003, 6223}, {4000, 4000, 6223}, {5816, 5816, 6250}, {1010, 1010, 6258}, {6036, 6036, 6258},
    {6499, 6499, 6498}, {6509, 6509, 6500}, {6520, 6521, 6500}, {6523, 6523, 6500}, {6605, 6605, 6600},
    {2040, 2040, 6606}, {6030, 6030, 6609}, {6032, 6032, 6610}, {6017, 6017, 6614}, {6033, 6033, 6615},
    {6035, 6035, 6616},
};

constexpr char kSecondHelpFile[] = "kvh.hlp";
constexpr char kDefaultHelpFile[] = "QWK.hlp";

// The topics whose pages lie in the second help file, which opens at its contents.
bool InSecondHelpFile(int32_t topic) { return topic == 6215 || topic == 6216 || topic == 6470; }

}  // namespace

// Each part is at most 260 characters, so the two together fit the 522 bytes of path. The joined
// result is measured again before the copy, because helpFilePath holds only 260 characters and the
// terminator.
void SetHelpFilePath(const char* programPath, const char* fileName) {
    char path[kHelpPathSize * 2];
    if (StrLen(programPath) >= kHelpPathSize || StrLen(fileName) >= kHelpPathSize) return;
    if (!JoinPath(programPath, path, fileName) || StrLen(path) >= kHelpPathSize) return;
    StrCopy(helpFilePath, path);
}

const char* HelpFilePath() { return helpFilePath; }

// The first matching range wins and the result is not mapped again: 5501 gives 100, although 100
// itself gives 1. A number in no range is its own topic.
int32_t MapHelpTopic(int32_t number) {
    for (const TopicRange& range : kTopicMap) {
        if (number >= range.first && number <= range.last) return range.topic;
    }
    return number;
}

int32_t SetHelpTopic(int32_t number) {
    const int32_t previous = currentTopic;
    currentTopic = MapHelpTopic(number);
    return previous;
}

int32_t GetHelpTopic() { return currentTopic; }

bool IsGeneralHelpTopic(int32_t topic) {
    return topic == kHelpContextTopic || topic == MapHelpTopic(kHelpContextTopic);
}

int32_t SetContextHelpTopic(int32_t number) {
    const int32_t previous = contextTopic;
    contextTopic = MapHelpTopic(number);
    return previous;
}

int32_t GetContextHelpTopic() { return contextTopic; }

// Commands 102 to 105 go to the viewer unchanged with topic 0. The two topic commands become
// kViewerTopic with the stored topic, so 100 is sent on as 101. Outside the range, 99 returns -1
// and 106 returns 6.
int ShowHelp(HWND window, int command) {
    if (command < kHelpContextTopic || command > kHelpSearch) return command - 100;
    const char* file = helpFilePath;
    char second[kHelpPathSize * 2];
    int viewerCommand = command;
    int32_t topic = 0;
    if (command == kHelpContextTopic || command == kHelpCurrentTopic) {
        topic = command == kHelpContextTopic ? contextTopic : currentTopic;
        viewerCommand = kViewerTopic;
        if (command == kHelpCurrentTopic && topic == 0) viewerCommand = kViewerContents;
        if (InSecondHelpFile(topic)) {
            // If the path of the second file cannot be joined, the main file is opened at its
            // contents instead.
            file = JoinPath(TheProgramFolders()->programPath, second, kSecondHelpFile) ? second : helpFilePath;
            topic = 0;
            viewerCommand = kViewerContents;
        }
    }
    return ShowHelpTopic(window, file, viewerCommand, topic);
}

void InitHelpFile(const char* programPath) {
    char name[kHelpPathSize];
    ProfileGetString(ProfileTextNumber(kTextSectionHelp), ProfileTextNumber(kTextKeyHelpFile), kDefaultHelpFile, name,
                     sizeof name);
    SetHelpFilePath(programPath, name);
    // Stored as topic 1, which is what the map makes of 100.
    SetHelpTopic(kHelpContextTopic);
}
