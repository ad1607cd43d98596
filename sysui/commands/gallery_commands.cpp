// The gallery's buttons: hiding its interface, the music of the sound bar,
// leaving it, the viewer's slideshow bar and the mode tabs.
#include <cstdint>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "script/script.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/gallery/extra_mode.h"
#include "sysui/gallery/gallery_music.h"
#include "sysui/gallery/play_list.h"
#include "sysui/system_ui.h"

namespace {

using Id = SystemButtonId;
using Outcome = SystemCommandOutcome;

// The slideshow bar's entry of BarPinFlags, next to entries 0 to 3, which the bars of play use.
constexpr size_t kSlideshowPin = 4;
// Voices follow the order of the tabs: tab k speaks voice 6 + k, so GalleryScene, with k = 2,
// plays voice 8.
constexpr int32_t kFirstTabVoice = 6;
// Indexed by a tab's id minus Id::GalleryCG. The order has to match the ids, the entries of
// GalleryEnabled and the voices.
constexpr SystemMode kTabModes[] = {SystemMode::GalleryCG, SystemMode::GalleryBGM, SystemMode::GalleryScene,
                                    SystemMode::GalleryEvent, SystemMode::GalleryChara};

Outcome HideInterface(const SystemCommandCall&) {
    if (CExtraMode* gallery = LiveExtraMode()) gallery->Hide();
    return Outcome::Select;
}

Outcome PreviousMusic(const SystemCommandCall&) {
    GalleryPreviousBGM();
    return Outcome::Select;
}

// With no live gallery a local zero takes the place of its idle counter, so the play call is made
// either way.
Outcome PlayMusic(const SystemCommandCall&) {
    int32_t idle = 0;
    CExtraMode* gallery = LiveExtraMode();
    GalleryPlayBGM(gallery ? gallery->MusicIdleCounter() : idle);
    return Outcome::Select;
}

Outcome NextMusic(const SystemCommandCall&) {
    GalleryNextBGM();
    return Outcome::Select;
}

Outcome StopMusic(const SystemCommandCall&) {
    GalleryStopBGM();
    return Outcome::Select;
}

// The play list is emptied and the gallery closed before the scene is cleared. The main script,
// when there is one, then finds -1 in register A.
Outcome Leave(const SystemCommandCall& c) {
    PlayListClear();
    if (CExtraMode* gallery = LiveExtraMode()) gallery->Close();
    c.main.ClearScene(20, 1);
    if (c.main.MainScript) c.main.MainScript->SetRegA(-1);
    return Outcome::Select;
}

Outcome PinSlideshow(const SystemCommandCall&) {
    Toggle(g_userSettings.BarPinFlags[kSlideshowPin]);
    return Outcome::Select;
}

Outcome ViewerBack(const SystemCommandCall&) {
    if (CExtraMode* gallery = LiveExtraMode()) gallery->ReturnToCGList();
    return Outcome::Select;
}

Outcome ViewerPrevious(const SystemCommandCall&) {
    if (CExtraMode* gallery = LiveExtraMode()) gallery->PreviousPicture(false);
    return Outcome::Select;
}

Outcome ViewerNext(const SystemCommandCall&) {
    if (CExtraMode* gallery = LiveExtraMode()) gallery->NextPicture(false);
    return Outcome::Select;
}

Outcome Tab(const SystemCommandCall& c) {
    const int32_t k = c.id - Id::GalleryCG;
    // This range check guards both kTabModes and GalleryEnabled, which are indexed by k below.
    if (k < 0 || k >= 5) return Outcome::Select;
    const SystemMode mode = kTabModes[k];
    // The tab already showing counts as a plain selection: the play list survives and no voice is
    // spoken.
    if (c.main.Mode == mode) return Outcome::Select;
    // A disabled tab fails without a notice, before the play list or the mode is touched.
    if (g_systemUi.GalleryEnabled[static_cast<size_t>(k)] == 0) return Outcome::Fail;
    PlayListClear();
    if (CExtraMode* gallery = LiveExtraMode()) gallery->SwitchMode(mode);
    PlaySystemVoice(kFirstTabVoice + k, -1);
    return Outcome::Select;
}

}  // namespace

void RegisterGalleryCommands(SystemCommandTable& t) {
    Register(t, Id::GalleryView, &HideInterface);
    Register(t, Id::BgmPrevious, &PreviousMusic);
    Register(t, Id::BgmPlay, &PlayMusic);
    Register(t, Id::BgmNext, &NextMusic);
    Register(t, Id::BgmStop, &StopMusic);
    Register(t, Id::LeaveGallery, &Leave);
    Register(t, Id::PinSlideshowBar, &PinSlideshow);
    Register(t, Id::ViewerBack, &ViewerBack);
    Register(t, Id::ViewerPrevious, &ViewerPrevious);
    Register(t, Id::ViewerNext, &ViewerNext);
    // One handler serves the whole run of tab ids and works out the tab from the id of the call.
    for (int32_t id = Id::GalleryCG; id <= Id::GalleryChara; ++id) Register(t, id, &Tab);
}
