// The sample game's save list in the real program, played from the start
// with a scripted pointer and keyboard: the save bar's slot saves with its
// thumbnail, date and the page's text; the menu's page tabs, a move, the
// protection that refuses a delete, the delete; a comment typed into the
// editor and stored with its "@" doubled; a damaged save that shows and is
// not loaded; and the load list, whose load brings the page back as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "captured_pixels.h"
#include "core/player_settings.h"
#include "platform/host_path.h"
#include "platform/scan_codes.h"
#include "platform/scripted_input.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/save_file.h"
#include "script/save_header.h"

namespace {

// Where the sample game puts things (demo/config/game.txt, tables.txt) on
// its 800 x 600 screen: the slots from (120, 64), 616 x 46, 48 apart; in the
// save bar their number bands from x 752. The small thumbnail 52 pixels into
// a slot, 56 x 42; the number band the first 48.
constexpr int32_t kSlotLeft = 120, kSlotTop = 64, kSlotPitch = 48;
ScreenPoint InMenu(int32_t slot) { return {430, kSlotTop + 23 + kSlotPitch * slot}; }
ScreenPoint InBar(int32_t slot) { return {776, kSlotTop + 23 + kSlotPitch * slot}; }
constexpr ScreenPoint kSaveButton{624, 578}, kLoadButton{670, 578}, kBack{712, 578};
constexpr ScreenPoint kFirstPage{80, 578}, kAutoPage{263, 578}, kMoveMode{333, 578}, kDeleteMode{405, 578},
    kCommentMode{480, 578};
constexpr ScreenPoint kYes{300, 306};
// The confirmation window.
constexpr int32_t kCheckLeft = 180, kCheckTop = 202, kCheckRight = 620, kCheckBottom = 396;

// The pixels of a w x h area that differ between two pictures, each at its
// own place.
int32_t Differing(const CBitmap& a, ScreenPoint at, const CBitmap& b, ScreenPoint bt, int32_t w, int32_t h) {
    return DifferingPixelsAt(a, at.x, at.y, b, bt.x, bt.y, w, h);
}
ScreenPoint Thumbnail(int32_t slot) { return {kSlotLeft + 52, kSlotTop + 2 + kSlotPitch * slot}; }
ScreenPoint Band(int32_t slot) { return {kSlotLeft, kSlotTop + kSlotPitch * slot}; }

// The messages a real window gets for the schedule's keys and typing: the
// fake window has no system behind it, so they are handed to it here.
class WindowMessages final : public platform::InputMessageSink {
public:
    explicit WindowMessages(platform::ScopedFakeWindows& windows) : windows_(windows) {}
    void KeyMessage(int32_t usage, bool down) override {
        platform::FakeWindow* w = windows_.last;
        if (!w || !w->handler()) return;
        const platform::KeyMessage key{platform::VirtualKeyFromUsbUsage(usage), platform::ScanCodeFromUsbUsage(usage),
                                       false};
        if (down) {
            w->handler()->OnKeyDown(key);
        } else {
            w->handler()->OnKeyUp(key);
        }
    }
    void PointerMessage(int32_t, int32_t) override {}
    void ButtonMessage(platform::MouseButton, bool, int32_t, int32_t) override {}
    void WheelMessage(int32_t) override {}
    void TextMessage(std::string_view utf8) override {
        if (windows_.last) windows_.last->Type(utf8);
    }

private:
    platform::ScopedFakeWindows& windows_;
};

class SampleSaveListTest : public SampleProgramTest {
protected:
    void SetUp() override {
        SampleProgramTest::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(game_.UserFolder() / "Save");
        // A save the list must show as damaged: slot 5.
        std::ofstream(SavePath(4), std::ios::binary) << std::string(300, '\x5A');
    }

    std::filesystem::path SavePath(int32_t n) const {
        char name[32];
        std::snprintf(name, sizeof name, "Save%03d.dat", static_cast<int>(n + 1));
        return game_.UserFolder() / "Save" / name;
    }

    void Run(const SampleSchedule& schedule, uint32_t frames, std::vector<uint32_t> captures) {
        std::unique_ptr<WindowMessages> messages;
        const auto handMessages = [&](ScopedPlatformFakes& fakes, platform::ScriptedInputSystem& input) {
            messages = std::make_unique<WindowMessages>(fakes.windows);
            input.SetMessageSink(messages.get());
        };
        run_.Run(schedule.Text(), {.frames = frames, .captureAt = std::move(captures), .prepare = handMessages});
    }

    // The header of a save of the run, read as the list reads it.
    int32_t Header(int32_t n, SaveHeader& h, std::vector<Pixel32>* small = nullptr,
                   std::vector<Pixel32>* large = nullptr) {
        g_userFolder = platform::ToEnginePath(game_.UserFolder().string()) + "\\";
        const int32_t read = ReadSaveHeader(n, &h, small, large);
        g_userFolder.clear();
        return read;
    }
};

// The first page stands complete by frame 199 and waits for its click all
// along. The list opens slot after slot and stands whole some 200 frames
// after its button.
TEST_F(SampleSaveListTest, SavesMovesProtectsDeletesCommentsAndLoads) {
    SampleSchedule s(SampleSchedule::AfterClick::Rest);
    s.Event(200, "move 790 552").Click(260, InBar(0)).Click(340, kYes);   // the save bar's slot 1
    s.Click(500, kSaveButton);                                             // the save list
    s.Click(740, kAutoPage).Click(820, kFirstPage);                        // the page tabs
    s.Click(880, kMoveMode).Click(900, InMenu(0)).Click(920, InMenu(2)).Click(980, kYes);  // 1 to 3
    s.Click(1060, InMenu(2), "mclick");                                    // protected
    s.Click(1120, kDeleteMode).Click(1140, InMenu(2));                     // refused
    s.Click(1200, InMenu(2), "mclick").Click(1240, InMenu(2)).Click(1300, kYes);  // unprotected, deleted
    s.Click(1380, kDeleteMode).Click(1400, InMenu(1)).Click(1460, kYes);   // a save in slot 2
    s.Click(1500, kCommentMode).Click(1520, InMenu(1));                    // its comment
    s.Event(1540, "text メモ@1").Event(1560, "key Enter").Event(1561, "keyup Enter");
    s.Click(1620, kBack);                                                  // the list closes
    s.Click(1720, kLoadButton).Click(1950, InMenu(4));                     // the damaged save: refused
    s.Click(2010, InMenu(1)).Click(2070, kYes);                            // slot 2 loads
    Run(s, 2400, {199, 400, 720, 800, 860, 1040, 1100, 1180, 1360, 1550, 1600, 1935, 1990, 2300});

    // The save bar's save: slot 1 held the first page with both thumbnails
    // until the move took it to slot 3 (and the delete took it away).
    EXPECT_FALSE(std::filesystem::exists(SavePath(0))) << "moved away";
    EXPECT_FALSE(std::filesystem::exists(SavePath(2))) << "deleted";
    const CBitmap& menu = run_.Capture(720);
    EXPECT_GT(Differing(menu, Thumbnail(0), menu, Thumbnail(1), 56, 42), 1500) << "a thumbnail beside no data";
    EXPECT_GT(Differing(run_.Capture(800), Band(0), menu, Band(0), 48, 46), 40) << "page 5: AUTO 1";
    EXPECT_EQ(Differing(run_.Capture(860), Thumbnail(0), menu, Thumbnail(0), 56, 42), 0) << "page 1 again";
    EXPECT_EQ(Differing(run_.Capture(1040), Thumbnail(2), menu, Thumbnail(0), 56, 42), 0) << "moved to slot 3";
    EXPECT_GT(Differing(run_.Capture(1040), Thumbnail(0), menu, Thumbnail(1), 56, 42), 0);
    // The protected frame differs along the whole slot; the delete it
    // refused asked nothing.
    EXPECT_GT(Differing(run_.Capture(1100), {kSlotLeft, kSlotTop + 2 * kSlotPitch}, run_.Capture(1040),
                        {kSlotLeft, kSlotTop + 2 * kSlotPitch}, 616, 46),
              1000)
        << "protected";
    EXPECT_LT(Differing(run_.Capture(1180), {kCheckLeft, kCheckTop}, run_.Capture(1100), {kCheckLeft, kCheckTop},
                        kCheckRight - kCheckLeft, kCheckBottom - kCheckTop),
              2000)
        << "no question for a protected save";
    EXPECT_EQ(Differing(run_.Capture(1360), Thumbnail(2), menu, Thumbnail(2), 56, 42), 0) << "deleted: no data";

    // The comment: typed with "@", stored with "@@", shown in the slot.
    SaveHeader h{};
    std::vector<Pixel32> small, large;
    ASSERT_EQ(Header(1, h, &small, &large), 1);
    EXPECT_EQ(platform::Cp932ToUtf8(FieldText(h.DisplayText)), "メモ@@1");
    // A run that repeats dates its saves by its own stepped calendar.
    EXPECT_EQ(std::vector<int32_t>({h.Year, h.Month, h.Day, h.Hour}), std::vector<int32_t>({2000, 1, 1, 12}));
    EXPECT_EQ(small.size(), 56u * 42u);
    EXPECT_EQ(large.size(), 200u * 150u);
    EXPECT_GT(Differing(run_.Capture(1550), {kSlotLeft + 212, kSlotTop + kSlotPitch}, run_.Capture(1360),
                        {kSlotLeft + 212, kSlotTop + kSlotPitch}, 324, 46),
              1000)
        << "the editor over the slot";

    // The damaged save stays, asks nothing and loads nothing; slot 2 loads
    // and the page stands as it stood.
    SaveHeader damaged{};
    EXPECT_EQ(Header(4, damaged), 0);
    EXPECT_LT(Differing(run_.Capture(1990), {kCheckLeft, kCheckTop}, run_.Capture(1935), {kCheckLeft, kCheckTop},
                        kCheckRight - kCheckLeft, kCheckBottom - kCheckTop),
              2000);
    EXPECT_EQ(Differing(run_.Capture(2300), {8, 60}, run_.Capture(199), {8, 60}, 730, 480), 0)
        << "the page after the load";
}

// The guide's save bank, reached after the three visits, the closing movie
// and the epilogue's choices: its save list, opened with variable 5, saves
// to slot 1; the variable is 1 in that save, so the load list's load of it
// resumes on the guide's page for a resumed save instead of the bank's
// choice again.
TEST_F(SampleSaveListTest, TheScriptsSaveListMarksItsVariableInTheSave) {
    SampleSchedule s(SampleSchedule::AfterClick::Rest);
    s.ToTheGuidesChoice();
    s.Click(1000, {400, 216}).Click(1110, {400, 300});     // the town, the timed question
    s.Click(1400, {400, 300});                              // its time ran out
    s.Click(1710, {280, 206}).Click(1790, {400, 300}).Click(1830, {400, 300});  // the red stone
    s.Click(1960, {400, 192});                              // the menus: saves and loads
    s.Click(2040, {400, 144});                              // OpenSaveMenu(5)
    s.Click(2280, InMenu(0)).Click(2340, kYes).Click(2420, kBack);
    s.Click(2610, {400, 192});                              // OpenLoadMenu()
    s.Click(2850, InMenu(0)).Click(2910, kYes);
    Run(s, 3200, {2599, 3199});

    SaveFile save;
    SaveFileLimits limits;
    limits.snapshots = 64;
    limits.backlogEntries = 1024;
    limits.imageCopyPixels = int64_t{1} << 26;
    ASSERT_TRUE(game_.ReadSave(1, save, limits)) << "slot 1";
    EXPECT_EQ(save.state->GameVariables[5], 1);
    // The bank's choice stood before the save; after the load it does not.
    constexpr ScreenPoint kAnswers{220, 125};
    EXPECT_GT(Differing(run_.Capture(3199), kAnswers, run_.Capture(2599), kAnswers, 360, 180), 20000);
}

}  // namespace
