#pragma once
#include <cstdint>

#include "audio/sound_object.h"
#include "audio/wave_stream.h"

// The background music: a piece of the music table streamed while it plays
// (looping from the table's loop start, or once), with the volume, pan and
// frequency ramps of the sound objects. It lowers itself while a voice
// speaks and removes itself after a fade-out. At most one is the current
// music (the BGM handle); one fading out may still finish beside it.
class CBGM : public CSoundObject {
public:
    // Kills itself at once when the number is outside the music table or
    // neither its Ogg nor its WAV entry plays.
    CBGM(int32_t number, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan, int32_t frequency,
         int32_t startMs);
    ~CBGM() override;

    void Update() override;

    void FadeOut(int32_t time) { StartFadeOut(time); }
    // start < end: the loop region in samples, brought inside the piece;
    // otherwise the table's loop start to the end of the piece.
    void SetLoopPoints(int32_t start, int32_t end);
    // To a piece with the same loop start in the table (and the same
    // length), keeping the position; nothing for another loop start.
    void CrossFadeTo(int32_t number, int32_t time);
    // 0 while nothing streams.
    int32_t GetPositionMs() const { return static_cast<int32_t>(stream.GetPositionMs()); }

    CWaveStream stream;

protected:
    CWave* Target() const override { return const_cast<CWaveStream*>(&stream); }
    int32_t ScaleVolume(int32_t value) const override;

private:
    int32_t TableLoopStart() const;
};

// Any music object alive, fading ones included.
bool IsAnyBgm();
// Stops the current music at once (no overlap), starts the piece and makes
// it the current music.
void PlayBGMFaded(int32_t number, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
                  int32_t frequency, int32_t startMs);
void PlayBGM(int32_t number, int32_t volume, int32_t pan, int32_t frequency, int32_t startMs);
// The current music fades out and removes itself; the handle is cleared.
void FadeOutBGM(int32_t time);
// Kills the current music and deletes it at once.
void StopBGM();
void ResumeBGM();
