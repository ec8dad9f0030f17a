/*
 * Translates the display kind between its bit and two different numberings. The settings store 1
 * to 5 in bit order, while the options list counts from 0 and swaps the last two kinds. At startup
 * the platform code and the loaded kind go into the shared facts records; saving writes the
 * settings only and leaves those flags alone.
 */
#include "platform/windows/display_kind.h"

#include "base/settings/profile_store.h"
#include "base/settings/registry_profile.h"
#include "base/system/platform_facts.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {
constexpr int32_t kDefaultDoubleClickSpeed = 550;
// Stored values 1..5 in the order of the bits.
constexpr uint32_t kKindByStoredValue[] = {kDisplayClassic, kDisplayRaised, kDisplayFlat, kDisplayEtched,
                                           kDisplayFlatHot};
// The options list shows the kinds in this order.
constexpr uint32_t kKindByListPosition[] = {kDisplayClassic, kDisplayRaised, kDisplayFlat, kDisplayFlatHot,
                                            kDisplayEtched};
}  // namespace

uint32_t InitDisplaySettings() {
    DisplayFacts* display = TheDisplayFacts();
    TheProgramFacts()->platformCode = GetPlatformCode();
    display->displayFlags = LoadDisplayKind();
    return display->displayFlags;
}

uint32_t LoadDisplayKind() {
    int32_t stored = ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDisplayStyle), -1);
    if (stored <= 0) return kDisplayFlatHot;
    if (stored > 5) return kDisplayClassic;
    return kKindByStoredValue[stored - 1];
}

// The lowest matching bit wins, and a value with none of the five bits is stored as 1. Kind 16 is
// stored as 5, which LoadDisplayKind turns back into 16.
void SaveDisplayKind(uint32_t kind) {
    uint32_t stored = 1;
    for (uint32_t i = 0; i < 5; i++)
        if (kind & kKindByStoredValue[i]) {
            stored = i + 1;
            break;
        }
    ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDisplayStyle), stored);
}

// Kind 16 gives position 3 and kind 8 gives 4; an unknown kind falls back to 0, the classic look.
int DisplayKindToIndex(uint32_t kind) {
    for (int i = 0; i < 4; i++)
        if (kind & kKindByListPosition[i]) return i;
    return (kind & kDisplayEtched) ? 4 : 0;
}

uint32_t DisplayKindFromIndex(int index) {
    if (index < 1 || index > 4) return kDisplayClassic;
    return kKindByListPosition[index];
}

int32_t GetDoubleClickSpeed() {
    int32_t speed = RegProfileGetInt("windows", "DoubleClickSpeed", kDefaultDoubleClickSpeed);
    return speed < 0 ? 0 : speed;
}
