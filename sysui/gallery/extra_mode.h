#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "scene/object.h"
#include "sysui/gallery/chara_tree.h"
#include "sysui/system_mode.h"

class CAnime;
class CThumbnail;
enum class FocusDirection : int32_t;

// The gallery's states, stepped once per update.
enum class ExtraModeState : int32_t {
    Start = 0,           // waits for the opening fade, then builds the first page
    List = 2,            // the player's input on a page
    Closing = 3,         // waits for the transition, then goes
    Viewer = 4,          // a picture full screen, with the slideshow
    BackFromViewer = 5,  // waits for the transition back to the list
    Rebuild = 6,         // the old page fades, then the new one is built
    Opening = 7,         // the new page fades in
    UiHidden = 9,        // only the picture behind the interface shows
};

// The gallery (the extra mode): the unlocked pictures, music, scene and
// event replays and the character viewer. One object runs it: it owns the
// tab, sound and slideshow bars as its children, builds a page of
// thumbnails for the list mode shown (or the character viewer), keeps its
// own focus on a thumbnail or an arrow beside the system focus of the bars'
// buttons, opens the focused entry, shows the full-screen viewer and closes
// itself to hand a chosen replay to the main script. Its number is the mode
// it was opened in; g_systemUi.ExtraModeHandle holds it.
class CExtraMode : public CObject {
public:
    static constexpr int32_t kArrows = 14;
    static constexpr int32_t kLabels = 7;

    // Resets the game (the gallery plays from a clean state) and fades in.
    explicit CExtraMode(SystemMode mode);
    ~CExtraMode() override;

    void Update() override;
    // The character viewer's labels.
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Leaves: the page and the bars go, the play mode comes back, register A
    // of the main script is 0 (the caller sets -1 when nothing was chosen).
    void Close() override;
    // The interface comes back after Hide.
    void Show() override;
    // Hides the interface to show the picture behind it.
    void Hide() override;
    // The page's cells and arrows go with the gallery, however it ends;
    // the bars and the stand are its children.
    void Kill() override;

    ExtraModeState State() const { return state_; }
    int32_t FrameCounter() const { return frames_; }
    int32_t FocusedCell() const { return focusedCell_; }
    int32_t Cells() const { return cells_; }
    int32_t Columns() const { return columns_; }
    int32_t ListSize() const { return listSize_; }
    // The list mode (0..3) of the page shown; -1 in the character mode.
    int32_t ListMode() const;
    CThumbnail* Thumbnail(int32_t cell) const;
    CThumbnail* FocusedThumbnail() const;
    CObject* Arrow(int32_t i) const;
    CObject* FocusedArrow() const;
    CObject* Stand() const { return stand_.Get(); }
    const std::vector<int32_t>& ViewerList() const { return viewer_; }
    int32_t ViewerPosition() const { return viewerPosition_; }
    int32_t SlideshowCounter() const { return slideshowCounter_; }
    const CCharaTree& Tree() const { return tree_; }
    const std::vector<int32_t>& Backgrounds() const { return backgrounds_; }
    int32_t& MusicIdleCounter() { return musicIdle_; }

    // The page of another mode: the old page goes and the new one is built
    // after the fade.
    void SwitchMode(SystemMode mode);
    void ClearPage();
    void BuildPage();
    // The focused cell's entry: the viewer, the music, or a replay.
    void OpenItem();
    void ReturnToCGList();
    void NextPicture(bool instant);
    void PreviousPicture(bool instant);
    // The page follows the list scroll bar; direction -1, 1 or 0 (a jump).
    void ScrollList(int32_t direction);
    void FocusThumbnail(int32_t cell);
    void FocusArrow(int32_t index);
    void DropThumbnailFocus();
    void DropArrowFocus();
    void MoveThumbnailFocus(FocusDirection direction);
    void MoveArrowFocus(FocusDirection direction);
    void PressArrow();

private:
    // The list mode's background, or the character mode's chosen one.
    void ShowBackground();
    void CreateScrollBar();
    void CreateTitleBar();
    void StartPageCrossFade();
    // The bars of the page, up or away.
    void OpenBars();
    void CloseBars();
    void FocusPage();
    void Refocus();
    void StartState();
    void ListInput();
    void MoveVertical(FocusDirection direction);
    void ThumbnailUp();
    void ThumbnailDown();
    void MarkFocused();
    void LeaveOrClearPlayList();
    void AppendEntryPictures(int32_t index);
    void ViewerStep();
    // The next picture, or past the last one back to the list.
    void AdvanceViewer();
    void ShowViewerPicture(int32_t cg, bool instant);
    void FollowPointer();
    void BuildCharaPage();

    std::array<std::shared_ptr<CAnime>, kLabels> labels_;
    std::vector<CObjectHandle> thumbnails_;
    CObjectHandle focusedThumb_;
    std::array<CObjectHandle, kArrows> arrows_;
    CObjectHandle focusedArrow_;
    CObjectHandle stand_;
    CCharaTree tree_;
    std::vector<int32_t> backgrounds_;
    std::vector<int32_t> viewer_;
    int32_t viewerPosition_ = 0;
    ExtraModeState state_ = ExtraModeState::Start;
    int32_t frames_ = 0;
    SystemMode savedMode_ = SystemMode::Play;
    int32_t focusedCell_ = 0;
    int32_t listSize_ = 0;
    int32_t cells_ = 0;
    int32_t columns_ = 0, rows_ = 0;
    int32_t slideshowCounter_ = 0;
    int32_t musicIdle_ = 0;
};

// The live gallery; null while it is closed.
CExtraMode* LiveExtraMode();
// A locked entry of list mode k: its text as a refusal in the information
// line, and the fail sound.
void ShowGalleryLockedNotice(int32_t listMode);
