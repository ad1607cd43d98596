#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/movie_player.h"

namespace platform {

// What the fake players of a test do and what was asked of them. Installing
// it makes every created player a fake reporting here; the movie lasts
// `durationMs` on the installed clock from Play on.
class FakeMovies {
public:
    struct Call {
        std::string what;  // "open", "play", "stop", "pause", "seek", "volume", "close", "deleted"
        std::string path;
        int32_t value = 0;
        Rect rect;
    };

    FakeMovies() {
        SetMoviePlayerFactory([this](Window*, SoundMixer*) -> std::unique_ptr<MoviePlayer> {
            ++created;
            if (refuseCreate) return nullptr;
            return std::make_unique<Player>(*this);
        });
    }
    ~FakeMovies() { SetMoviePlayerFactory(nullptr); }
    FakeMovies(const FakeMovies&) = delete;
    FakeMovies& operator=(const FakeMovies&) = delete;

    // Engine paths that open; empty: every path.
    std::vector<std::string> openable;
    bool refuseCreate = false;
    int32_t width = 640, height = 480;
    uint32_t durationMs = 1000;
    // Runs as a player is deleted, before its record goes in.
    std::function<void()> onDeleted;
    int created = 0;
    int alive = 0;
    std::vector<Call> calls;

    bool Opens(const std::string& path) const {
        if (openable.empty()) return true;
        for (const std::string& p : openable) {
            if (p == path) return true;
        }
        return false;
    }
    // The calls named `what`, in order.
    std::vector<Call> Calls(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.what == what) out.push_back(c);
        }
        return out;
    }

private:
    class Player final : public MoviePlayer {
    public:
        explicit Player(FakeMovies& movies) : movies_(movies) { ++movies_.alive; }
        ~Player() override {
            --movies_.alive;
            if (movies_.onDeleted) movies_.onDeleted();
            movies_.calls.push_back({"deleted", {}, 0, {}});
        }
        bool Open(const std::string& path) override {
            movies_.calls.push_back({"open", path, 0, {}});
            open_ = movies_.Opens(path);
            return open_;
        }
        void Close() override {
            movies_.calls.push_back({"close", {}, 0, {}});
            open_ = false;
        }
        void Play(uint32_t startMs, const Rect& destination) override {
            movies_.calls.push_back({"play", {}, static_cast<int32_t>(startMs), destination});
            playing_ = true;
            startedAt_ = GetClock().Milliseconds() - startMs;
        }
        void Stop() override { movies_.calls.push_back({"stop", {}, 0, {}}); }
        void Pause() override { movies_.calls.push_back({"pause", {}, 0, {}}); }
        void Seek(uint32_t ms) override { movies_.calls.push_back({"seek", {}, static_cast<int32_t>(ms), {}}); }
        void SetVolume(int32_t attenuation) override { movies_.calls.push_back({"volume", {}, attenuation, {}}); }
        void Advance() override {}
        bool IsFinished() const override {
            return !open_ || (playing_ && GetClock().Milliseconds() - startedAt_ >= movies_.durationMs);
        }
        void GetVideoSize(int32_t& width, int32_t& height) const override {
            width = open_ ? movies_.width : 0;
            height = open_ ? movies_.height : 0;
        }
        bool ReadBack(std::vector<uint32_t>&, int32_t&, int32_t&) override { return false; }

    private:
        FakeMovies& movies_;
        bool open_ = false;
        bool playing_ = false;
        uint32_t startedAt_ = 0;
    };
};

}  // namespace platform
