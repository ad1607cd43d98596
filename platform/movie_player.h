#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace platform {

class SoundMixer;
class Window;

// One movie file played into a rectangle of a window, its sound through the
// software mixer. Nothing runs on its own: Advance, called once a frame,
// decodes what the time has reached and presents the frame that is due. The
// time is the mixer's play position of the movie's sound (whoever drives the
// mixer drives the movie), or the installed clock when the movie has no
// sound, so a run on the stepped clock and the manual output repeats exactly.
//
// Movie files are outside input: a file that holds no stream that decodes
// fails to open; damage later ends the movie early, never the program.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    // Engine path of a disk file. False when it cannot be read or nothing in
    // it decodes; the player is then closed.
    virtual bool Open(const std::string& enginePath) = 0;
    virtual void Close() = 0;

    // Plays from `startMs` into `destination` (client pixels of the window).
    virtual void Play(uint32_t startMs, const Rect& destination) = 0;
    // Stops where it is; Play starts again from a position.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Seek(uint32_t ms) = 0;
    // Hundredths of a decibel, kSoundVolumeMin (silence) to 0.
    virtual void SetVolume(int32_t attenuation) = 0;

    // Decodes up to the time and presents the frame that is due.
    virtual void Advance() = 0;
    // Every picture and every sample was played.
    virtual bool IsFinished() const = 0;
    // 0 x 0 for a movie without pictures or before Open.
    virtual void GetVideoSize(int32_t& width, int32_t& height) const = 0;
    // The window's client area as the last present left it, 0xFFRRGGBB.
    virtual bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) = 0;
};

// A player presenting into `window` (null: pictures are decoded, not shown)
// and playing its sound on `mixer` (null: silent, timed by the clock).
using MoviePlayerFactory = std::function<std::unique_ptr<MoviePlayer>(Window* window, SoundMixer* mixer)>;

// Null while no player is installed (the SDL start-up installs the FFmpeg
// one; tests install a fake).
std::unique_ptr<MoviePlayer> CreateMoviePlayer(Window* window, SoundMixer* mixer);
// An empty factory removes the installed one.
void SetMoviePlayerFactory(MoviePlayerFactory factory);

}  // namespace platform
