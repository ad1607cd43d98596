#pragma once
#include <cstdint>
#include <string_view>

#include "audio/wave_manager.h"
#include "core/counter.h"
#include "scene/object.h"

// What the script's sound objects share: one sound from the cache, tried as
// Ogg first and then as WAV, and the volume, pan and frequency percentages
// that step once per frame and reach the wave only when they change.
class CSoundObject : public CObject {
public:
    CSoundObject() { SetLayer(ObjectLayer::Sound); }

    CWave* Wave() const { return wave_.get(); }
    bool IsFadingOut() const { return fadingOut_; }
    // The percentages as they stand this frame.
    int32_t VolumePercent() const { return volume_.GetValue(); }
    int32_t PanPercent() const { return pan_.GetValue(); }
    int32_t FrequencyPercent() const { return frequency_.GetValue(); }
    // The value last given to the wave's volume (-1 before the first).
    int32_t LastVolume() const { return lastVolume_; }

protected:
    // False when neither the Ogg nor the WAV file of the name gives a sound.
    bool LoadSound(std::string_view name, int32_t speed);
    // Restarts a counter linearly from where it stands to `target` over a
    // script time.
    static void Ramp(CCounter& counter, int32_t time, int32_t target);
    static void SetAt(CCounter& counter, int32_t value) { counter.Init(0, value, value); }
    // Steps the three counters, or finishes them at the top skip level.
    void StepCounters();
    // Gives the wave `value` (0 to 256) when it differs from the last one.
    void ApplyVolumeValue(int32_t value);
    void ApplyPan();
    void ApplyFrequency();
    void StartFadeOut(int32_t time);

    SharedWave wave_;
    CCounter volume_;
    CCounter duck_;
    int32_t lastVolume_ = -1;
    CCounter pan_;
    int32_t lastPan_ = 0;
    CCounter frequency_;
    int32_t lastFrequency_ = 100;
    int32_t baseFrequency_ = 0;
    // Fading out to its removal (the scene objects' state 5).
    bool fadingOut_ = false;
};
