#include "audio/sound_device.h"

// Stand-in until the sound device replaces it: silent, and never failing so
// that start-up goes on.
bool CDSound::Create() { return true; }
