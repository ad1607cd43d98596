#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_set>

#include "audio/wave_manager.h"
#include "core/counter.h"
#include "scene/object.h"

// What the script's sound objects share: one sound from the cache, tried as
// Ogg first and then as WAV, and the volume, pan and frequency percentages
// that step once per frame and reach the wave only when they change.
class CSoundObject : public CObject {
public:
    // `volumeSetting`: the player's volume setting (0 to 32) that scales it.
    explicit CSoundObject(int32_t volumeSetting) : volumeSetting_(volumeSetting) {
        layer = ObjectLayer::Sound;
        SetAt(duck_, 256);
    }

    // The ramps of the channel objects (effects and looping voices).
    void FadeVolume(int32_t time, int32_t volume) { Ramp(volume_, time, volume); }
    void FadePan(int32_t time, int32_t pan) { Ramp(pan_, time, pan); }
    void FadeFrequency(int32_t time, int32_t frequency) { Ramp(frequency_, time, frequency); }
    // Fades to silence and then kills itself; `wait` marks it for the sound
    // waits meanwhile.
    void FadeOut(int32_t time, bool wait) {
        wait_ = wait;
        StartFadeOut(time);
    }
    // While set, a script waiting for its kind of sound keeps waiting.
    bool IsWaiting() const { return wait_; }
    void SetWait() { wait_ = true; }

    CWave* Wave() const { return wave_.get(); }
    bool IsFadingOut() const { return fadingOut_; }
    // The percentages as they stand this frame.
    int32_t VolumePercent() const { return volume_.GetValue(); }
    int32_t PanPercent() const { return pan_.GetValue(); }
    int32_t FrequencyPercent() const { return frequency_.GetValue(); }
    // The value last given to the wave's volume (-1 before the first).
    int32_t LastVolume() const { return lastVolume_; }

protected:
    // The wave the levels reach: the loaded sound, or a subclass's own.
    virtual CWave* Target() const { return wave_.get(); }
    // The last step of the volume before it reaches the wave.
    virtual int32_t ScaleVolume(int32_t value) const { return value; }
    // False when neither the Ogg nor the WAV file of the name gives a sound.
    bool LoadSound(std::string_view name, int32_t speed);
    // Restarts a counter linearly from where it stands to `target` over a
    // script time.
    static void Ramp(CCounter& counter, int32_t time, int32_t target);
    static void SetAt(CCounter& counter, int32_t value) { counter.Init(0, value, value); }
    // Steps the three counters, or finishes them at the top skip level.
    void StepCounters();
    // Volume percent x the player's setting x the duck level, given to the
    // wave when it differs from the last value.
    void ApplyVolume();
    // Applies the volume counter as the constructor set it, and the first
    // pan and frequency at once.
    void StartLevels(int32_t pan, int32_t frequency);
    void ApplyPan();
    void ApplyFrequency();
    // Applies all three; true when a fade-out has ended and the object has
    // killed itself.
    bool ApplyAndEndFadeOut();
    void StartFadeOut(int32_t time);

    const int32_t volumeSetting_;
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
    bool wait_ = false;
};

// The live objects of one channel kind, and what the sound waits and stops
// do with all of them. Never destroyed: objects held by globals leave it
// during exit.
template <class T>
class SoundRegistry {
public:
    static std::unordered_set<T*>& Members() {
        static auto* members = new std::unordered_set<T*>();
        return *members;
    }
    static bool AnyWaiting() {
        for (const T* o : Members()) {
            if (o->IsWaiting()) return true;
        }
        return false;
    }
    // Objects numbered n, or all when n is negative.
    static void SetWait(int32_t n) {
        for (T* o : Members()) {
            if (n < 0 || o->GetNumber() == n) o->SetWait();
        }
    }
    static void KillOneShots() {
        for (T* o : Members()) {
            if (o->GetNumber() < 0) o->Kill();
        }
    }
    static void FadeOutAll(int32_t time, std::span<CObjectHandle> channels) {
        for (T* o : Members()) o->FadeOut(time, false);
        for (CObjectHandle& handle : channels) handle.Reset();
    }
};
