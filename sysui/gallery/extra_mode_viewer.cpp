// Opening the gallery's entries, the picture viewer with its slideshow, and
// hiding the interface.
#include <algorithm>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "scene/scene_handles.h"
#include "script/game_state.h"
#include "script/script.h"
#include "sysui/bars/sound_bar.h"
#include "sysui/bars/title_bar.h"
#include "sysui/gallery/bgm_thumbnail.h"
#include "sysui/gallery/extra_mode.h"
#include "sysui/gallery/extra_mode_bar.h"
#include "sysui/gallery/gallery_layout.h"
#include "sysui/gallery/gallery_music.h"
#include "sysui/gallery/play_list.h"
#include "sysui/gallery/thumbnail.h"
#include "sysui/system_ui.h"
#include "scene/object_manager.h"

namespace {

using P = PadButtonBits;
constexpr int32_t kSelectSound = 1, kCancelSound = 2;
constexpr int32_t kSlideshowBase = 35, kSlideshowScale = 10;

bool Pressed(uint8_t button) { return (button & MouseButtonState::Pressed) != 0; }

// A number outside the flags counts as not seen.
bool IsSeen(const std::vector<int32_t>& flags, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[static_cast<size_t>(i)] != 0;
}

// Takes the handle by reference, so the shared one is emptied too and no longer leads to the
// closing object.
void CloseHandle(CObjectHandle& h) {
    if (CObject* o = h.Get()) o->Close();
    h.Reset();
}

}  // namespace

// Adds only the pictures already seen and does not clear viewer_ first, which lets OpenItem string
// several entries together. An index outside the table adds nothing.
void CExtraMode::AppendEntryPictures(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= CGPageTable.size()) return;
    for (int32_t g : CGPageTable[static_cast<size_t>(index)].cgNumbers) {
        if (IsSeen(g_userVectors.CGSeen, g)) viewer_.push_back(g);
    }
}

// In the switch, returning means the entry was opened, while every break falls through to the
// locked notice at the end. A cell without an entry leaves earlier, with no notice.
void CExtraMode::OpenItem() {
    CThumbnail* t = FocusedThumbnail();
    const int32_t k = ListMode();
    if (!t || k < 0 || !g_pMain || !t->HasEntry()) return;
    const int32_t e = GalleryListIndex(k, focusedCell_);
    CMain& main = *g_pMain;
    switch (k) {
        case 0: {
            if (!t->IsUnlocked()) break;
            viewer_.clear();
            int32_t start = 0;
            if (PlayListContains(e)) {
                for (size_t i = 0; i < g_systemUi.PlayList.size(); ++i) {
                    const int32_t entry = PlayListIndexAt(static_cast<int32_t>(i));
                    // The size before the entry's pictures are added is the position of its first
                    // one. If the entries ahead of it gave 3 pictures, the viewer starts at 3 but
                    // can still page back to them.
                    if (entry == e) start = static_cast<int32_t>(viewer_.size());
                    AppendEntryPictures(entry);
                }
            } else {
                AppendEntryPictures(e);
            }
            if (viewer_.empty()) break;
            // An opened entry at the end of the play list may add no seen picture, which leaves
            // start equal to the size; with 3 pictures it becomes 2.
            start = std::min(start, static_cast<int32_t>(viewer_.size()) - 1);
            CloseBars();
            CloseHandle(g_systemUi.ScrollBarHandle);
            // The cells are only hidden, so ReturnToCGList can show them again, whereas the scroll
            // and title bars are closed here and created anew there.
            for (CObjectHandle& h : thumbnails_) {
                if (CObject* cell = h.Get()) cell->Hide();
            }
            PlayListHideAll();
            CloseHandle(g_systemUi.TitleBarHandle);
            main.ClearFocus();
            DropThumbnailFocus();
            viewerPosition_ = start;
            ShowViewerPicture(viewer_[static_cast<size_t>(start)], false);
            state_ = ExtraModeState::Viewer;
            main.Mode = SystemMode::GalleryViewer;
            PlaySystemSE(kSelectSound);
            return;
        }
        case 1: {
            if (!t->IsUnlocked()) break;
            const int32_t number = BGMListTable[static_cast<size_t>(e)].value;
            // Set before GalleryPlayBGM, which reads this number to find where in the play list to
            // begin.
            g_gameState.BgmState.Number = number;
            if (PlayListContains(e)) {
                GalleryPlayBGM(musicIdle_);
            } else {
                // A negative cursor sets the play list aside, so the music step does not move on
                // from a piece chosen outside it.
                g_systemUi.PlayListCursor = -1;
                GalleryStartBGM(number);
            }
            PlaySystemSE(kSelectSound);
            return;
        }
        default: {
            // A scene without pictures stays locked.
            if (!t->IsUnlocked()) break;
            (k == 2 ? g_systemUi.GalleryChosenScene : g_systemUi.GalleryChosenEvent) = e;
            // The position is negative for an entry outside the play list. Unlike
            // LeaveOrClearPlayList, this way out does not touch the main script's register.
            g_systemUi.PlayListCursor = PlayListPositionOf(e);
            PlayListHideAll();
            Close();
            main.ClearScene(20, 1);
            PlaySystemSE(kSelectSound);
            return;
        }
    }
    ShowGalleryLockedNotice(k);
}

// Pans a picture larger than the screen: the pointer's share of the screen becomes the same share
// of the surplus. On a width of 1280, a 1600 wide picture with the pointer at 640 moves by 640 *
// 320 / 1280 = 160, less the visual's own parallax part. The clamp keeps a pointer outside the
// window from panning past the edge, and the products are 64-bit so they cannot overflow.
void CExtraMode::FollowPointer() {
    if (!g_pMain) return;
    CObject* visual = VisualHandle.Get();
    if (!visual) return;
    const int32_t w = g_gameDef.ScreenWidth, h = g_gameDef.ScreenHeight;
    if (w <= 0 || h <= 0) return;
    const int32_t px = std::clamp(g_inputState.mouseX, 0, w);
    const int32_t py = std::clamp(g_inputState.mouseY, 0, h);
    const int64_t ox = static_cast<int64_t>(px) * (visual->GetWidth() - w) / w - visual->parallaxSubX;
    const int64_t oy = static_cast<int64_t>(py) * (visual->GetHeight() - h) / h - visual->parallaxSubY;
    g_pMain->SetScreenOffsetX(static_cast<int32_t>(ox));
    g_pMain->SetScreenOffsetY(static_cast<int32_t>(oy));
}

// The offset is set before the cross-fade starts, so the new picture is already in its place. The
// slideshow count restarts with each picture, including those turned by hand.
void CExtraMode::ShowViewerPicture(int32_t cg, bool instant) {
    if (!g_pMain) return;
    g_pMain->ShowVisual(cg, 0, 100, 100, 100);
    FollowPointer();
    if (!instant) StartPageCrossFade();
    slideshowCounter_ = 0;
}

void CExtraMode::NextPicture(bool instant) {
    // Stops at the last picture, whereas AdvanceViewer leaves for the list there. Adding 1 to the
    // position avoids taking 1 from an unsigned size.
    if (viewer_.empty() || static_cast<size_t>(viewerPosition_) + 1 >= viewer_.size()) return;
    ++viewerPosition_;
    ShowViewerPicture(viewer_[static_cast<size_t>(viewerPosition_)], instant);
}

void CExtraMode::PreviousPicture(bool instant) {
    if (viewer_.empty() || viewerPosition_ <= 0) return;
    --viewerPosition_;
    ShowViewerPicture(viewer_[static_cast<size_t>(viewerPosition_)], instant);
}

// Undoes what OpenItem put away and brings back the page's background. viewer_ keeps its pictures
// until OpenItem clears it.
void CExtraMode::ReturnToCGList() {
    if (!g_pMain) return;
    g_pMain->Mode = SystemMode::GalleryCG;
    CreateTitleBar();
    CreateScrollBar();
    OpenBars();
    for (CObjectHandle& h : thumbnails_) {
        if (CObject* cell = h.Get()) cell->Show();
    }
    PlayListShowAll();
    g_pMain->ShowVisual(g_gameDef.GalleryBackgrounds[0], 0, 100, 100, 100);
    StartPageCrossFade();
    // Restarted with the state, so the count covers only the way back.
    frames_ = 0;
    state_ = ExtraModeState::BackFromViewer;
}

void CExtraMode::AdvanceViewer() {
    ++viewerPosition_;
    if (static_cast<size_t>(viewerPosition_) < viewer_.size()) {
        ShowViewerPicture(viewer_[static_cast<size_t>(viewerPosition_)], false);
    } else {
        ReturnToCGList();
    }
}

// Ignores input while a transition runs or a clear request is pending. A focused system object
// holds back clicks, the pad's A, Left and Right and the slideshow count, but cancel and the wheel
// still work.
void CExtraMode::ViewerStep() {
    const InputState& in = g_inputState;
    if (TransitionHandle || in.clearInputRequest || !g_pMain) return;
    const bool noFocus = !g_pMain->FocusHandle;
    const uint32_t pad = in.pad0Repeat;
    if (noFocus && (Pressed(in.mouseLeft) || (pad & P::A))) {
        AdvanceViewer();
        PlaySystemSE(kSelectSound);
        // The click is the viewer's: it does not reach the game behind it.
        g_inputState.clearInputRequest = 1;
        return;
    }
    if (Pressed(in.mouseRight) || (pad & P::B)) {
        ReturnToCGList();
        PlaySystemSE(kCancelSound);
        return;
    }
    if (noFocus && (pad & P::Left)) {
        PreviousPicture(true);
    } else if (noFocus && (pad & P::Right)) {
        NextPicture(true);
    } else if (in.wheel > 0) {
        PreviousPicture(true);
    } else if (in.wheel < 0) {
        NextPicture(true);
    } else {
        const int32_t s = g_settings[SettingId::SlideshowSpeed];
        if (s > 0 && noFocus) ++slideshowCounter_;
        // Higher speeds wait less: speed 5 gives (35 - 5) * 10 = 300, so the picture changes on
        // count 301. At 0 or below the slideshow is off.
        if (s > 0 && slideshowCounter_ > (kSlideshowBase - s) * kSlideshowScale) {
            AdvanceViewer();
            return;
        }
        FollowPointer();
    }
}

void CExtraMode::Hide() {
    if (!g_pMain) return;
    CloseBars();
    DropThumbnailFocus();
    CloseHandle(g_systemUi.ScrollBarHandle);
    CloseHandle(g_systemUi.TitleBarHandle);
    for (CObjectHandle& h : thumbnails_) {
        if (CObject* cell = h.Get()) cell->Hide();
    }
    for (CObjectHandle& h : arrows_) {
        if (CObject* a = h.Get()) a->Hide();
    }
    PlayListHideAll();
    CloseHelpChip();
    // Read before Mode is overwritten below; Show puts it back.
    savedMode_ = g_pMain->Mode;
    state_ = ExtraModeState::UiHidden;
    frames_ = 0;
    // Besides hiding the objects, this stops the character labels, since Draw runs only in the
    // character mode.
    g_pMain->Mode = SystemMode::GalleryViewer;
}

void CExtraMode::Show() {
    if (!g_pMain) return;
    g_pMain->Mode = savedMode_;
    // Going through Opening from frame 0 makes the character labels fade in again.
    state_ = ExtraModeState::Opening;
    frames_ = 0;
    OpenBars();
    // A page without cells has nothing to scroll and gets no bar.
    if (cells_ > 0) CreateScrollBar();
    CreateTitleBar();
    for (CObjectHandle& h : thumbnails_) {
        if (CObject* cell = h.Get()) cell->Show();
    }
    for (CObjectHandle& h : arrows_) {
        if (CObject* a = h.Get()) a->Show();
    }
    PlayListShowAll();
}
