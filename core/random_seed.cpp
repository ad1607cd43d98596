/*
 * Advances one shared linear congruential state, returning 15 bits per call.
 */
#include "core/random_seed.h"

int32_t RandomSeed = 0;

int32_t NextRandom() {
    RandomSeed = static_cast<int32_t>(static_cast<uint32_t>(RandomSeed) * 214013u + 2531011u);
    return (RandomSeed >> 16) & 0x7FFF;
}
