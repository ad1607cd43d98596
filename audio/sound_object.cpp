/*
 * Turns script percentages into wave levels. Subclasses load a sound, set the starting levels and
 * then, each frame, call StepCounters before ApplyAndEndFadeOut, which passes on changed levels
 * and kills the object once its fade-out is over. The duck level is not stepped here: a subclass
 * that wants it moves it itself.
 */
#include "audio/sound_object.h"

#include <algorithm>
#include <string>

#include "core/paths.h"
#include "app/skip_level.h"
#include "core/time_word.h"
#include "core/user_settings.h"
#include "platform/sound_buffer.h"

bool CSoundObject::LoadSound(std::string_view name, int32_t speed) {
    wave_ = LoadWave(ChangeExtension(name, "ogg"), speed);
    if (!wave_) wave_ = LoadWave(ChangeExtension(name, "wav"), speed);
    if (!wave_) return false;
    const platform::SoundBuffer* buffer = wave_->Buffer();
    baseFrequency_ = buffer ? static_cast<int32_t>(buffer->GetFrequency()) : 0;
    return true;
}

void CSoundObject::Ramp(CCounter& counter, int32_t time, int32_t target) {
    // Starting from the present value lets a new ramp interrupt a running one without a jump in
    // level.
    counter.Init(ScriptFrames(time), counter.GetValue(), target);
}

void CSoundObject::StepCounters() {
    for (CCounter* c : {&volume_, &pan_, &frequency_}) {
        if (SkipLevel == kMaxSkipLevel) {
            c->Finish();
        } else {
            c->Next();
        }
    }
}

// Volume 50 at setting 16 with the duck level at 128 gives 128, then 64, then 32. The last value
// starts at -1, outside the clamped range, so the first call gets past the comparison even at
// silence.
void CSoundObject::ApplyVolume() {
    // Wide steps, and a wave volume held to what a wave takes: a script's
    // percentage may be anything.
    int64_t a = int64_t{volume_.GetValue()} * 256 / 100;
    a = a * g_settings[volumeSetting_] / 32;
    a = std::clamp<int64_t>(duck_.GetValue() * a / 256, 0, 256 * 256);
    const int32_t value = std::clamp(ScaleVolume(static_cast<int32_t>(a)), 0, 256);
    if (value == lastVolume_) return;
    lastVolume_ = value;
    if (CWave* wave = Target()) wave->SetVolume(value);
}

void CSoundObject::StartLevels(int32_t pan, int32_t frequency) {
    ApplyVolume();
    SetAt(pan_, pan);
    ApplyPan();
    SetAt(frequency_, frequency);
    ApplyFrequency();
}

void CSoundObject::ApplyPan() {
    const int32_t percent = pan_.GetValue();
    if (percent == lastPan_) return;
    lastPan_ = percent;
    if (CWave* wave = Target()) wave->SetPan(static_cast<int32_t>(std::clamp<int64_t>(int64_t{percent} * 256 / 100, -256, 256)));
}

void CSoundObject::ApplyFrequency() {
    const int32_t percent = frequency_.GetValue();
    if (percent == lastFrequency_) return;
    lastFrequency_ = percent;
    CWave* wave = Target();
    platform::SoundBuffer* buffer = wave ? wave->Buffer() : nullptr;
    // The percentage is taken of the rate noted at load, not the current one, so changes do not
    // compound: 150 percent of 44100 gives 66150.
    if (buffer) buffer->SetFrequency(static_cast<uint32_t>(int64_t{percent} * baseFrequency_ / 100));
}

bool CSoundObject::ApplyAndEndFadeOut() {
    // The levels go out before the end is tested, so the wave receives the final step of a fade
    // before the object dies.
    ApplyVolume();
    ApplyPan();
    ApplyFrequency();
    if (!fadingOut_ || !volume_.IsEnd()) return false;
    Kill();
    return true;
}

void CSoundObject::StartFadeOut(int32_t time) {
    Ramp(volume_, time, 0);
    fadingOut_ = true;
}
