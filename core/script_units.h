#pragma once
#include <cstdint>

// The script units of the scene commands, each into the unit its record and
// its channel keep. The arithmetic is that of 32-bit integers: products are
// taken wide and wrap back, so no argument from a script can overflow.

// A zoom or rotation centre of -999999 means the middle of the object; the
// record keeps the mark, so that a rebuilt object finds its own middle.
inline constexpr int32_t kCentreMark = -999999;
// The centre of an object of that size along one axis for the mark, else v.
inline int32_t ResolveCentre(int32_t v, int32_t size) { return v == kCentreMark ? size / 2 : v; }

inline int32_t Wrap32(int64_t v) { return static_cast<int32_t>(v); }

// 100 % = 256.
inline int32_t PercentTo256(int32_t percent) { return Wrap32(int64_t{percent} * 256 / 100); }
// Degrees into 65,536ths of a turn.
inline int32_t DegreesToTurn(int32_t degrees) { return Wrap32(int64_t{degrees} * 65536 / 360); }
// Hundredths of a degree per frame into 65,536ths of a turn per frame.
inline int32_t DegreeSpeedToTurn(int32_t hundredths) { return Wrap32(int64_t{hundredths} * 65536 / 36000); }

inline int32_t ColourRgb(int32_t r, int32_t g, int32_t b) { return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF); }

inline uint8_t ScriptFlag(int32_t v) { return v != 0 ? 1 : 0; }

// a - b and a + b as the script's 32-bit arithmetic gives them.
inline int32_t Difference32(int32_t a, int32_t b) { return Wrap32(int64_t{a} - b); }
inline int32_t Sum32(int32_t a, int32_t b) { return Wrap32(int64_t{a} + b); }
