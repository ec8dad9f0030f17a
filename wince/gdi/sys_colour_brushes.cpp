// One lasting brush per system colour, handed out by GetSysColorBrush and
// used for the brush values that name a system colour.
#include "wince/gdi/sys_colour_brushes.h"

#include "wince/api/user.h"

namespace wince::gdi {
namespace {

constexpr int kSysColourCount = COLOR_STATICTEXT + 1;

HBRUSH brushes[kSysColourCount];

// The index a system-colour value names, or -1.
int IndexOf(uintptr_t value, bool plus_one) {
    if (plus_one)
        return value >= 1 && value <= static_cast<uintptr_t>(kSysColourCount) ? static_cast<int>(value) - 1 : -1;
    uintptr_t index = value & ~static_cast<uintptr_t>(SYS_COLOR_INDEX_FLAG);
    return index < static_cast<uintptr_t>(kSysColourCount) ? static_cast<int>(index) : -1;
}

HBRUSH BrushFor(int index) {
    if (index < 0) return nullptr;
    if (brushes[index] == nullptr) {
        auto brush = std::make_unique<Brush>();
        brush->stock = true;  // DeleteObject leaves it alone, as for the device's own
        brush->log = LOGBRUSH{BS_SOLID, GetSysColor(index), 0};
        brushes[index] = static_cast<HBRUSH>(AddObject(std::move(brush)));
    }
    return brushes[index];
}

}  // namespace

Brush* FindBrush(HBRUSH handle) {
    if (Brush* brush = Find<Brush>(handle, Kind::Brush)) return brush;
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    int index = (value & SYS_COLOR_INDEX_FLAG) ? IndexOf(value, false) : IndexOf(value, true);
    return Find<Brush>(BrushFor(index), Kind::Brush);
}

void RefreshSysColourBrushes() {
    for (int i = 0; i < kSysColourCount; ++i) {
        if (Brush* brush = Find<Brush>(brushes[i], Kind::Brush)) brush->log.lbColor = GetSysColor(i);
    }
}

}  // namespace wince::gdi

HBRUSH GetSysColorBrush(int index) {
    uintptr_t value = static_cast<uint32_t>(index);
    return wince::gdi::BrushFor(wince::gdi::IndexOf(value, false));
}
