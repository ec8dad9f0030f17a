#include "base/numbers/angles.h"

namespace {

// floor(16384 * sin(d degrees)) for d = 0 to 90, from exact values.
constexpr int32_t SINE_TABLE[91] = {
    0,     285,   571,   857,   1142,  1427,  1712,  1996,  2280,  2563,  2845,  3126,  3406,  3685,  3963,  4240,
    4516,  4790,  5062,  5334,  5603,  5871,  6137,  6401,  6663,  6924,  7182,  7438,  7691,  7943,  8192,  8438,
    8682,  8923,  9161,  9397,  9630,  9860,  10086, 10310, 10531, 10748, 10963, 11173, 11381, 11585, 11785, 11982,
    12175, 12365, 12550, 12732, 12910, 13084, 13254, 13420, 13582, 13740, 13894, 14043, 14188, 14329, 14466, 14598,
    14725, 14848, 14967, 15081, 15190, 15295, 15395, 15491, 15582, 15668, 15749, 15825, 15897, 15964, 16025, 16082,
    16135, 16182, 16224, 16261, 16294, 16321, 16344, 16361, 16374, 16381, 16384,
};

// Whole degrees 0-360 of any angle: angles are reduced to one turn first, so
// that negative angles and angles beyond a turn give their true values.
int32_t WholeDegrees(int32_t angle) {
    int32_t reduced = angle % kAngleFullTurn;
    if (reduced < 0) reduced += kAngleFullTurn;
    return (reduced + 50) / 100;
}

int32_t SineOfDegrees(int32_t d) {
    if (d <= 90) return SINE_TABLE[d];
    if (d < 180) return SINE_TABLE[180 - d];
    if (d <= 270) return -SINE_TABLE[d - 180];
    return -SINE_TABLE[360 - d];
}

}  // namespace

int32_t SineOfAngle(int32_t angle) { return SineOfDegrees(WholeDegrees(angle)); }

int32_t CosineOfAngle(int32_t angle) {
    const int32_t d = WholeDegrees(angle);
    return SineOfDegrees(d <= 270 ? d + 90 : d - 270);
}
