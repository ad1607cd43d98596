// The gallery's life: its creation, the states, the pages and their bars.
#include "sysui/gallery/extra_mode.h"

#include <algorithm>

#include "app/main.h"
#include "app/system_modes.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/pack.h"
#include "core/user_settings.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/script.h"
#include "sysui/bars/bar.h"
#include "sysui/bars/sound_bar.h"
#include "sysui/bars/title_bar.h"
#include "sysui/gallery/bgm_thumbnail.h"
#include "sysui/gallery/cg_thumbnail.h"
#include "sysui/gallery/chara_mode_arrow.h"
#include "sysui/gallery/event_thumbnail.h"
#include "sysui/gallery/extra_mode_bar.h"
#include "sysui/gallery/gallery_layout.h"
#include "sysui/gallery/gallery_music.h"
#include "sysui/gallery/play_list.h"
#include "sysui/gallery/replay_thumbnail.h"
#include "sysui/gallery/slideshow_bar.h"
#include "sysui/gallery/thumbnail.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/scroll_bar.h"
#include "text/backlog.h"

namespace {

constexpr int32_t kGalleryPriority = 103013;
constexpr int32_t kOpeningFadeTime = 50;
constexpr int32_t kPageFadeTime = 20;
constexpr int32_t kFirstTitle = 3;  // pictures; then music, scenes, events, characters

// The title number of a gallery mode; -1 for any other mode.
int32_t TitleOf(SystemMode mode) {
    switch (mode) {
        case SystemMode::GalleryCG: return kFirstTitle;
        case SystemMode::GalleryBGM: return kFirstTitle + 1;
        case SystemMode::GalleryScene: return kFirstTitle + 2;
        case SystemMode::GalleryEvent: return kFirstTitle + 3;
        case SystemMode::GalleryChara: return kFirstTitle + 4;
        default: return -1;
    }
}

// The cast is unchecked, so a handle must be asked only for the type that was stored in it; a null
// from Get passes through as null.
template <class T>
T* Live(const CObjectHandle& h) {
    return static_cast<T*>(h.Get());
}

// The handle is dropped at once although the object may still be fading: a closed arrow lives on
// for eight updates. A replacement can then be stored in the same handle.
void CloseHandle(CObjectHandle& h) {
    if (CObject* o = h.Get()) o->Close();
    h.Reset();
}

}  // namespace

CExtraMode* LiveExtraMode() { return static_cast<CExtraMode*>(g_systemUi.ExtraModeHandle.Get()); }

CExtraMode::CExtraMode(SystemMode mode) {
    priority = kGalleryPriority;
    // StartState reads the mode back from number when the opening fade is over.
    number = static_cast<int32_t>(mode);
    if (g_pObjectManager) {
        g_systemUi.ExtraModeBarHandle = g_pObjectManager->AddChild(this, new CExtraModeBar());
        g_systemUi.SoundBarHandle = g_pObjectManager->AddChild(this, new CSoundBar());
        g_systemUi.SlideshowBarHandle = g_pObjectManager->AddChild(this, new CSlideshowBar());
    }
    // The character viewer's tables are read from the archives each time
    // the gallery opens; a missing one leaves the viewer empty.
    std::vector<ExtraListDef> tree;
    std::vector<ListEntryDef> backgrounds;
    const auto& names = g_gameDef.TableNames;
    if (g_pPack) {
        LoadDefinitionTable(g_pPack, names[static_cast<size_t>(DefinitionTableId::ExtraListTable)],
                            kExtraListDefSchema, tree);
        LoadDefinitionTable(g_pPack, names[static_cast<size_t>(DefinitionTableId::ExtraIntTable)],
                            kListEntryDefSchema, backgrounds);
    }
    tree_.Build(tree);
    for (const ListEntryDef& row : backgrounds) backgrounds_.push_back(row.value);
    // Slots 0 to 5 take GallerySprites 4 to 9; the last label slot stays null here.
    for (size_t i = 0; i + 1 < labels_.size(); ++i) {
        const std::string& name = g_gameDef.GallerySprites[i + 4];
        if (!name.empty()) labels_[i] = GetAnime(name);
    }
    // The gallery plays from a new game's state.
    if (g_pMain) g_pMain->Reset();
    BacklogList.clear();
    ClearHistoryRings();
    CloseBGMName();
    // Set after Reset and before ShowBackground, which picks the picture through ListMode and so
    // from Mode.
    if (g_pMain) g_pMain->Mode = mode;
    if (mode != SystemMode::GalleryChara && g_pMain) {
        ShowBackground();
        g_pMain->StartFade(TransitionKind::FadeInBlack, kOpeningFadeTime, 0, 100, 100, g_gameDef.ScreenWidth / 2,
                           g_gameDef.ScreenHeight / 2, 0);
    }
}

CExtraMode::~CExtraMode() = default;

void CExtraMode::Kill() {
    if (IsDead()) return;
    // BuildPage adds the cells with Add, not AddChild, so they are ended by hand before the base
    // class runs.
    for (CObjectHandle& h : thumbnails_) {
        if (CObject* t = h.Get()) t->Kill();
    }
    thumbnails_.clear();
    for (CObjectHandle& h : arrows_) {
        if (CObject* a = h.Get()) a->Kill();
    }
    CObject::Kill();
}

// Worked out from Mode on every call, not stored: a change of Mode changes the answer at once,
// before BuildPage has made the matching page.
int32_t CExtraMode::ListMode() const { return g_pMain ? GalleryListModeOf(g_pMain->Mode) : -1; }

CThumbnail* CExtraMode::Thumbnail(int32_t cell) const {
    if (cell < 0 || static_cast<size_t>(cell) >= thumbnails_.size()) return nullptr;
    return Live<CThumbnail>(thumbnails_[static_cast<size_t>(cell)]);
}

CThumbnail* CExtraMode::FocusedThumbnail() const { return Live<CThumbnail>(focusedThumb_); }

CObject* CExtraMode::Arrow(int32_t i) const {
    return i >= 0 && i < kArrows ? arrows_[static_cast<size_t>(i)].Get() : nullptr;
}

CObject* CExtraMode::FocusedArrow() const { return focusedArrow_.Get(); }

void CExtraMode::OpenBars() {
    if (auto* tabs = Live<CExtraModeBar>(g_systemUi.ExtraModeBarHandle)) tabs->Open();
    if (auto* sound = Live<CSoundBar>(g_systemUi.SoundBarHandle)) sound->Open();
}

// Unlike CloseHandle this keeps the handles: the bars are children made once in the constructor,
// not once a page.
void CExtraMode::CloseBars() {
    if (CObject* tabs = g_systemUi.ExtraModeBarHandle.Get()) tabs->Close();
    if (CObject* sound = g_systemUi.SoundBarHandle.Get()) sound->Close();
}

void CExtraMode::Close() {
    state_ = ExtraModeState::Closing;
    frames_ = 0;
    // Has to come before the change to Play, since ClearPage tests Mode for the event list to hide
    // the play list. Killing is left to Update, which waits for a running transition.
    ClearPage();
    CloseBars();
    if (g_pMain) {
        g_pMain->Mode = SystemMode::Play;
        if (g_pMain->MainScript) g_pMain->MainScript->SetRegA(0);
    }
}

// Only prepares the change: Update counts the fade frames in Rebuild and then calls BuildPage, so
// for a while Mode names the new page with no cells built. The old page is cleared under the old
// Mode, which ClearPage reads.
void CExtraMode::SwitchMode(SystemMode mode) {
    ClearPage();
    if (g_pMain) g_pMain->Mode = mode;
    state_ = ExtraModeState::Rebuild;
    focusedCell_ = 0;
    frames_ = 0;
}

// Closes what belongs to the page but leaves stand_ alone; BuildPage kills it when a list page
// takes over. The tab and sound bars stay as well.
void CExtraMode::ClearPage() {
    DropThumbnailFocus();
    CloseHandle(g_systemUi.ScrollBarHandle);
    CloseHandle(g_systemUi.TitleBarHandle);
    CloseHelpChip();
    for (CObjectHandle& h : thumbnails_) {
        if (CObject* t = h.Get()) t->Close();
    }
    thumbnails_.clear();
    focusedArrow_.Reset();
    for (CObjectHandle& h : arrows_) CloseHandle(h);
    if (g_pMain && g_pMain->Mode == SystemMode::GalleryEvent) PlayListHideAll();
}

void CExtraMode::ShowBackground() {
    if (!g_pMain) return;
    const int32_t k = ListMode();
    if (k >= 0) {
        g_pMain->ShowVisual(g_gameDef.GalleryBackgrounds[static_cast<size_t>(k)], 0, 100, 100, 100);
        return;
    }
    // The character mode has no list number and takes the tree's chosen background; an index
    // outside backgrounds_ leaves the picture as it is.
    const int32_t b = tree_.Background();
    if (b >= 0 && static_cast<size_t>(b) < backgrounds_.size()) {
        g_pMain->ShowVisual(backgrounds_[static_cast<size_t>(b)], 0, 100, 100, 100);
    }
}

void CExtraMode::CreateScrollBar() {
    CloseHandle(g_systemUi.ScrollBarHandle);
    const int32_t k = ListMode();
    if (k < 0 || columns_ <= 0 || !g_pObjectManager) return;
    // Rounds up to whole rows: 23 entries in 4 columns give (23 + 3) / 4 = 6. An empty list still
    // counts as one row.
    const int32_t total = std::max(1, (listSize_ + columns_ - 1) / columns_);
    g_systemUi.ScrollBarHandle = g_pObjectManager->Add(new CScrollBar(total, GalleryListTopOf(k), rows_));
}

void CExtraMode::CreateTitleBar() {
    CloseHandle(g_systemUi.TitleBarHandle);
    const int32_t title = g_pMain ? TitleOf(g_pMain->Mode) : -1;
    if (title < 0 || !g_pObjectManager) return;
    g_systemUi.TitleBarHandle = g_pObjectManager->Add(new CTitleBar(title));
}

void CExtraMode::StartPageCrossFade() {
    if (g_pMain) g_pMain->StartCrossFade(kPageFadeTime, 0, 100, 100, 400, 300, 0, 100, 100, 400, 300, 0);
}

void CExtraMode::BuildPage() {
    const int32_t k = ListMode();
    const GalleryGrid grid = GalleryGridOf(k);
    // These sizes are read by CreateScrollBar below and by StartState afterwards. A grid without
    // cells gets 0 columns, which the divisions test for.
    listSize_ = GalleryListSize(k);
    cells_ = grid.Cells();
    columns_ = cells_ > 0 ? grid.columns : 0;
    rows_ = cells_ > 0 ? grid.rows : 0;
    ShowBackground();
    if (k < 0) {
        BuildCharaPage();
    } else {
        if (CObject* stand = stand_.Get()) stand->Kill();
        stand_.Reset();
        // The remembered top may be past the end of a list that got shorter.
        int32_t& top = g_userSettings.GalleryListTop[static_cast<size_t>(k)];
        const int32_t total = columns_ > 0 ? (listSize_ + columns_ - 1) / columns_ : 0;
        // Done before CreateScrollBar, which starts the bar at the list's top row. The floor of 1
        // keeps both row counts positive for an empty list or grid.
        ClampListTop(top, std::max(total, 1), std::max(rows_, 1));
        CreateScrollBar();
        // Every cell of the grid is made, also those past the end of a short list; an event cell
        // without an entry, for one, draws nothing. The place in thumbnails_ is the cell number
        // Thumbnail expects.
        for (int32_t i = 0; i < cells_ && g_pObjectManager; ++i) {
            CThumbnail* t = nullptr;
            const int32_t cx = grid.CellX(i), cy = grid.CellY(i);
            switch (k) {
                case 0: t = new CCGThumbnail(i, cx, cy); break;
                case 1: t = new CBGMThumbnail(i, cx, cy); break;
                case 2: t = new CReplayThumbnail(i, cx, cy); break;
                default: t = new CEventThumbnail(i, cx, cy); break;
            }
            thumbnails_.emplace_back(g_pObjectManager->Add(t));
        }
    }
    StartPageCrossFade();
    CreateTitleBar();
    PlayListShowAll();
}

// Gives the page a focus only when nothing has one: an active mouse, a focused cell or the system
// focus each stop it. FocusPage below moves the focus regardless.
void CExtraMode::Refocus() {
    if (g_inputState.mouseActive || FocusedThumbnail() || (g_pMain && g_pMain->FocusHandle)) return;
    if (ListMode() < 0) {
        FocusArrow(0);
    } else {
        FocusThumbnail(focusedCell_);
    }
}

void CExtraMode::FocusPage() {
    if (g_pMain) g_pMain->ClearFocus();
    if (ListMode() < 0) {
        FocusArrow(0);
    } else {
        FocusThumbnail(focusedCell_);
    }
}

void CExtraMode::StartState() {
    if (TransitionHandle) return;
    OpenBars();
    // SwitchMode sets Mode and zeroes focusedCell_, but the first page is built right here without
    // the fade-out wait, as no cells exist yet; the Rebuild state it sets is replaced by Opening
    // below.
    SwitchMode(static_cast<SystemMode>(number));
    BuildPage();
    // Back from a replay, the picked entry's cell takes the focus.
    const int32_t chosen = g_pMain && g_pMain->Mode == SystemMode::GalleryScene   ? g_systemUi.GalleryChosenScene
                           : g_pMain && g_pMain->Mode == SystemMode::GalleryEvent ? g_systemUi.GalleryChosenEvent
                                                                                   : -1;
    const int32_t k = ListMode();
    if (chosen >= 0 && k >= 0) {
        // Needs columns_ and cells_ from BuildPage. Entry 14 with 4 columns and top row 2 is cell
        // 14 - 8 = 6; an entry not on the page leaves cell 0.
        const int32_t c = chosen - columns_ * GalleryListTopOf(k);
        if (c >= 0 && c < cells_) focusedCell_ = c;
    }
    // Cleared even when unused, so a later opening does not focus an old choice.
    g_systemUi.GalleryChosenScene = g_systemUi.GalleryChosenEvent = -1;
    state_ = ExtraModeState::Opening;
    frames_ = 0;
}

void CExtraMode::Update() {
    GalleryMusicStep(musicIdle_);
    const int32_t n = CBar::FadeFrames();
    switch (state_) {
        case ExtraModeState::Start: StartState(); break;
        case ExtraModeState::List: ListInput(); break;
        case ExtraModeState::Closing:
            if (!TransitionHandle) Kill();
            break;
        case ExtraModeState::Viewer: ViewerStep(); break;
        case ExtraModeState::BackFromViewer:
            if (TransitionHandle) break;
            Refocus();
            state_ = ExtraModeState::List;
            break;
        case ExtraModeState::Rebuild:
            // SwitchMode zeroed the counter, so with n at 8 the page is built on the eighth update
            // in this state.
            if (++frames_ < n) break;
            BuildPage();
            frames_ = 0;
            state_ = ExtraModeState::Opening;
            break;
        case ExtraModeState::Opening:
            if (++frames_ < n) break;
            Refocus();
            state_ = ExtraModeState::List;
            break;
        case ExtraModeState::UiHidden: {
            ++frames_;
            // The three button words are merged, so bit 0 in one of them is enough.
            const bool pressed = (g_inputState.mouseLeft | g_inputState.mouseRight | g_inputState.mouseMiddle) & 1;
            // Input is ignored until the counter passes 8, which gives a press still going on from
            // before time to end.
            if (frames_ > 8 && (pressed || (g_inputState.pad0Repeat & 0xF00))) {
                Show();
                // The click that brought the interface back does nothing more.
                g_inputState.clearInputRequest = 1;
            }
            break;
        }
    }
}
