/*
 * Stores one replaceable factory and creates players through it, giving null while it is empty.
 */
#include "platform/movie_player.h"

namespace platform {

namespace {

MoviePlayerFactory& Factory() {
    // Constructed on first use, so even static initializers elsewhere can install a factory.
    static MoviePlayerFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<MoviePlayer> CreateMoviePlayer(Window* window, SoundMixer* mixer) {
    return Factory() ? Factory()(window, mixer) : nullptr;
}

void SetMoviePlayerFactory(MoviePlayerFactory factory) { Factory() = std::move(factory); }

}  // namespace platform
