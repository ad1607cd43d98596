/*
 * Plays one movie over the main window as a scene object. The constructor does all the setting up:
 * it checks the name, opens the loose file or an exported copy, fits the picture into the window,
 * blanks the screen and starts the player. Every failure on the way kills the object and returns.
 * Update then polls the player until it reports the end, and the destructor closes the player
 * before it removes the copy.
 */
#include "audio/movie.h"

#include "app/main_window.h"
#include "audio/platform_media_player.h"
#include "core/archive_opening.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "sysui/overlays/loading_thread.h"

CMovie::CMovie(std::string_view name, int32_t volume, int32_t startMs) : name_(name) {
    // Checked before the name is used for any file; player_ stays null on this path, which the
    // other methods allow for.
    if (!IsSafeName(name)) {
        Kill();
        return;
    }
    player_ = std::make_shared<CPlatformMediaPlayer>(g_userSettings.MoviePlayerMCI != 0 ? MovieVolumeScale::Linear
                                                                                        : MovieVolumeScale::Decibel);
    if (!player_->Create(g_pMainWindow)) {
        Kill();
        return;
    }
    // A loose file wins over an archive entry of the same name.
    if (!player_->Open(g_pPack, name_)) {
        // Packed in an archive: played from a private copy under a name of
        // its own, so that no entry name can reach a file of the player's.
        if (!g_pPack || !g_pPack->Find(name_)) {
            Kill();
            return;
        }
        const std::string folder = g_userFolder + "Save\\";
        CreateDirectoryTree(folder);
        std::string copy;
        if (!ExportResourceCopy(folder + "Movie", name_, copy)) {
            Kill();
            return;
        }
        // Noted before the copy is opened, so the destructor removes it even when opening fails.
        exported_ = copy;
        if (!player_->OpenFile(copy)) {
            Kill();
            return;
        }
    }
    const int32_t v = PlayerVolume(volume);
    player_->SetVolume(v);

    int32_t clientWidth = 0, clientHeight = 0, lx = 0, ly = 0;
    if (g_pMainWindow) {
        clientWidth = g_pMainWindow->ClientWidth();
        clientHeight = g_pMainWindow->ClientHeight();
        lx = g_pMainWindow->LetterboxX();
        ly = g_pMainWindow->LetterboxY();
        // A window that was never resized (an offscreen one) has sent no
        // size yet: its own client size, with the bars that size gives.
        platform::Window* window = g_pMainWindow->GetWindow();
        if ((clientWidth <= 0 || clientHeight <= 0) && window && window->GetClientSize(clientWidth, clientHeight)) {
            ComputeLetterbox(clientWidth, clientHeight, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, lx, ly);
        }
    }
    int32_t vw = 0, vh = 0;
    player_->GetVideoSize(vw, vh);
    // Still in client pixels. A video size of 0 by 0 gives the whole area inside the bars.
    const platform::Rect fitted = FitRect(clientWidth, clientHeight, lx, ly, vw, vh);

    if (g_pLoadingThread) {
        delete g_pLoadingThread;
        g_pLoadingThread = nullptr;
    }
    // Blanks the window before the start, because the fitted picture may leave edges uncovered and
    // this object draws nothing there itself.
    if (g_pScreen) g_pScreen->Clear(0);
    if (g_pDraw) g_pDraw->Present();
    player_->Play(startMs, &fitted);
    player_->SetVolume(v);
}

CMovie::~CMovie() {
    // The player goes first: it still has the copy open.
    player_.reset();
    if (!exported_.empty()) platform::RemoveFile(exported_);
}

void CMovie::Update() {
    // IsFinished also advances the player, so this call is needed each frame for the movie to go
    // on, not just to notice its end.
    if (!player_ || player_->IsFinished()) Kill();
}

bool CMovie::ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const {
    return player_ && player_->ReadBack(pixels, width, height);
}

platform::Rect CMovie::FitRect(int32_t clientWidth, int32_t clientHeight, int32_t letterboxX, int32_t letterboxY,
                               int32_t videoWidth, int32_t videoHeight) {
    // The right and bottom edges are edges, not sizes: a client width of 1920 with bars of 240
    // gives 240 to 1680.
    platform::Rect area{letterboxX, letterboxY, clientWidth - letterboxX, clientHeight - letterboxY};
    if (videoWidth <= 0 || videoHeight <= 0) return area;
    const int64_t aw = clientWidth - 2 * int64_t{letterboxX};
    const int64_t ah = clientHeight - 2 * int64_t{letterboxY};
    int64_t w = aw;
    // Tries the full width first and falls back to the full height when the picture would be too
    // tall. A 640 x 480 video in 1920 x 1080 without bars would need a height of 1440, so it
    // becomes 1440 x 1080, inset by 240 on the left and right.
    int64_t h = aw * videoHeight / videoWidth;
    if (ah < h) {
        w = ah * videoWidth / videoHeight;
        h = ah;
    }
    const auto insetX = static_cast<int32_t>((aw - w) / 2);
    const auto insetY = static_cast<int32_t>((ah - h) / 2);
    return {area.left + insetX, area.top + insetY, area.right - insetX, area.bottom - insetY};
}

int32_t CMovie::PlayerVolume(int32_t volume) {
    // Both settings count in 32nds. Volume 100 with both at 32 gives 256; with the music setting
    // at 16 it gives 100 * 16 / 32 = 50, then 128. Each division truncates, so the order of the
    // steps matters to the result.
    return volume * g_settings[SettingId::BGMVolume] / 32 * g_settings[SettingId::MasterVolume] / 32 * 256 / 100;
}

bool CMovie::IsSafeName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A lead byte at the very end has no trail byte to skip and is tested like a single
        // character.
        if (platform::IsCp932LeadByte(c) && i + 1 < name.size()) {
            ++i;  // a trail byte of 0x5C is part of a character, not a separator
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}
