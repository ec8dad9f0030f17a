// Sine and cosine of angles in 1/100 degree, scaled by 16384.
#pragma once
#include <cstdint>

constexpr int32_t ANGLE_FULL_TURN = 36000;
constexpr int32_t ANGLE_UNIT = 16384;

int32_t SineOfAngle(int32_t angle);
int32_t CosineOfAngle(int32_t angle);
