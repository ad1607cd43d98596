/*
 * Puts the sound globals back by plain assignment, dropping the references to system sounds and
 * voice.
 */
#include "audio/audio_globals.h"

#include "audio/sound_handles.h"
#include "audio/system_sounds.h"
#include "audio/wave.h"

void ResetAudioGlobals() {
    g_soundHandles = SoundHandles{};
    for (SharedWave& se : g_systemSE) se.reset();
    g_systemVoice.reset();
    g_masterVolume = 256;
}
