#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_size_table.h"
#include "graphics/pixel32.h"
#include "graphics/surface_manager.h"
#include "script/save_header.h"
#include "sysui/widgets/button.h"

// The places of GameDefinition.SaveMenuLayout: the rows of the system sprite
// sheet that the list draws, and the layout of a slot and of its balloon.
struct SaveLayout {
    static constexpr size_t FrameRow = 0, ProtectedFrameRow = 1, ThumbnailFrameRow = 2, NoDataRow = 3,
                            NoDataLargeRow = 4, AutoRow = 5,
                            NewMarkRow = 6,       // frame 0 in the save bar, frame 1 in a menu
                            DigitRow = 7,         // frames 0 to 9: the manual saves' digits
                            AutoDigitRow = 8,     // frames 0 to 9: the auto-saves' digits
                            ThumbnailX = 9, TitleX = 10, TitleLength = 11, TitleCentred = 12, CommentX = 13,
                            DateX = 14, DateY = 15, BalloonWidth = 16, BalloonSubTitle = 17, BalloonLines = 18,
                            BalloonCommentY = 19, BalloonDateY = 20;
    static int32_t Value(size_t index);
    // The pattern of a row's frame; -1 for none.
    static int32_t Cell(size_t rowIndex, int32_t frame = 0);
};

// One visible slot of the save list: the button 15 + slot, showing save
// number SaveListTop + slot. It stands in the save bar at the screen's edge
// during play (only its number shows there) and moves out to its own place
// when a save or load list opens, one slot after another.
//
// States: 0 in the save bar, 1 waiting to open, 3 opening, 2 shown,
// 6 closing back to the bar.
class CSaveMenu : public CButton {
public:
    explicit CSaveMenu(int32_t slot);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void SetFocus(bool gained) override;
    bool HitTest(int32_t px, int32_t py) override;
    int32_t GetX() override { return x; }
    int32_t GetY() override { return y; }

    int32_t Slot() const { return slot_; }
    int32_t SaveNumber() const;

    // Shows the save SaveListTop + slot afresh (delta 0), or takes the
    // display of the slot delta places away (reading the file when that
    // slot is not on the list).
    void LoadDisplay(int32_t delta);
    // Opens the list after `delay` frames (the manager staggers them).
    void Open(int32_t delay);

    // Opens the comment editor over the slot (a slot with a good save).
    void EditComment();
    // The editor's text (code page 932, "@" as typed) becomes the save's
    // display text when it differs from the stored one.
    void CommitComment(const std::string& typed);
    // The stored display text as the editor shows it: cut to
    // GameDefinition.SaveTextLength columns, "@@" shown as "@".
    std::string EditableText() const;

    // The header read: -1 no file, 0 damaged, 1 a good save.
    int32_t ReadResult() const { return read_; }
    const SaveHeader& Header() const { return header_; }
    const std::vector<Pixel32>& LargeThumbnail() const { return large_; }
    const SharedSurface& Picture() const { return picture_; }
    // The colour the slot's display text is drawn in.
    Pixel32 TextColour() const;

    // The slots the game shows: GameDefinition.SaveSlotCount, held to the 20
    // that the list has room for.
    static int32_t VisibleCount();
    // The visible slot at `slot`; null outside the visible slots or when
    // the slot is not made yet.
    static CSaveMenu* At(int32_t slot);
    // The stored form of a typed comment: every "@" doubled, and no longer
    // than `limit` bytes, cut at a whole character and never inside "@@".
    static std::string StoredComment(const std::string& typed, size_t limit);

    // What the slot and its balloon both draw. The size of a text kind's
    // glyphs; a text of a kind drawn once into a picture (nothing for an
    // empty text or no room); a save's date as "Y/MM/DD hh:mm:ss"; and the
    // status of a slot without a good save (code page 932) by its read
    // result.
    static TextSizeRow TextSize(int32_t kind);
    static void PutText(CSurface& into, int32_t kind, const std::string& text, int32_t px, int32_t py, int32_t w,
                        Pixel32 colour);
    static std::string DateText(const SaveHeader& h);
    static std::string StatusText(int32_t readResult);

private:
    // The slot's picture, and its thumbnail from the header's small pixels.
    void Compose(const std::vector<Pixel32>& smallPixels);
    void CopyDisplay(const CSaveMenu& from);
    void DrawNumber(CSurface& target, int32_t px, int32_t py, uint32_t mode, int32_t param);
    int32_t HomeX() const;
    int32_t BarX() const;

    int32_t slot_;
    int32_t homeX_ = 0, homeY_ = 0;
    int32_t delay_ = 0;
    int32_t read_ = -1;
    SaveHeader header_{};
    SharedSurface picture_;
    SharedSurface small_;
    std::vector<Pixel32> large_;
    CCounter move_;
    Pixel32 highlight_ = 0;
};
