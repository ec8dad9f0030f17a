// The display kind (one of five looks the controls draw in) and the
// double-tap interval of the device.
#pragma once
#include <cstdint>

// The five display kinds, one bit each, as the AppRecord's displayFlags hold them.
constexpr uint32_t kDisplayClassic = 0x01;
constexpr uint32_t kDisplayRaised = 0x02;
constexpr uint32_t kDisplayFlat = 0x04;
constexpr uint32_t kDisplayEtched = 0x08;
constexpr uint32_t kDisplayFlatHot = 0x10;
// Sets of kinds that drawing code tests (0x100 is kept in the masks as the
// stored settings always had it).
constexpr uint32_t kDisplayAllButClassic = 0x11e;
constexpr uint32_t kDisplayRaisedOrFlat = 0x116;
constexpr uint32_t kDisplayFlatLooks = 0x114;
constexpr uint32_t kDisplayFlatHotOnly = 0x110;
constexpr uint32_t kDisplayRaisedOrEtched = 0x0a;

// Sets the platform code of the program facts and the display kind; returns the kind.
uint32_t InitDisplaySettings();
// The kind stored in the settings; a missing or non-positive value gives 16.
uint32_t LoadDisplayKind();
void SaveDisplayKind(uint32_t kind);
// Position of a kind in the options list (order 1, 2, 4, 16, 8) and back.
int DisplayKindToIndex(uint32_t kind);
uint32_t DisplayKindFromIndex(int index);
// The double-tap interval in milliseconds (never negative).
int32_t GetDoubleClickSpeed();
