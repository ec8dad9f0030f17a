// Sine and cosine of angles in 1/100 degree, scaled by 16384.
#pragma once
#include <cstdint>

constexpr int32_t kAngleFullTurn = 36000;
constexpr int32_t kAngleUnit = 16384;

int32_t SineOfAngle(int32_t angle);
int32_t CosineOfAngle(int32_t angle);
