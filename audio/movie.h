#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/media_player.h"
#include "platform/rect.h"
#include "scene/object.h"

// One movie, from the movie command until it ends or a click ends it: it
// owns the player, laid over the main window's letterboxed area, and is
// never drawn. A movie packed in an archive is played from a private copy
// of its own under the user folder's "Save\" ("Movie", random letters, the
// entry's extension), which the object removes when it goes.
class CMovie final : public CObject {
public:
    // `volume` in percent of the music volume; `startMs` where to begin.
    CMovie(std::string_view name, int32_t volume, int32_t startMs);
    ~CMovie() override;

    // Kills the object once the player reports the end.
    void Update() override;

    // What the movie last showed in the main window's client area.
    bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const;

    // The picture of videoWidth x videoHeight fitted, aspect kept, inside
    // the client area less its letterbox bars, centred; the whole area for
    // a video size of 0.
    static platform::Rect FitRect(int32_t clientWidth, int32_t clientHeight, int32_t letterboxX, int32_t letterboxY,
                                  int32_t videoWidth, int32_t videoHeight);
    // The player volume (0 to 256) of a movie volume in percent under the
    // music and master volume settings.
    static int32_t PlayerVolume(int32_t volume);
    // A bare entry name: no separators, no "..", not empty. Others could
    // write or remove a file outside the save folder.
    static bool IsSafeName(std::string_view name);

private:
    std::shared_ptr<CMediaPlayer> player_;
    std::string name_;
    // The copy this movie exported, removed with it; empty for a loose file.
    std::string exported_;
};
