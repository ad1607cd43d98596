// The script-object, buffer and object-motion commands: what they record,
// what they do to live objects, their waits and queries, and that no
// argument from a script can crash them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/object_image_copies.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"
#include "command_call.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

// Calls command bodies directly on the main script and looks at both sides of their effect: the
// record in g_gameState, which is written at once, and the live object, which appears after
// CommitNew. The idle script gives the commands a running main script to act on without adding
// work of its own.
class ObjectCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseSmallScreenWithCaches();
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
    }
    void TearDown() override {
        ScriptWorld::TearDown();
    }

    // Returns the command's result, so the query commands are read through the same helper as the
    // commands that change something. Arguments go in script order, with the object or slot number
    // first in most commands.
    int32_t Run(S id, const std::vector<int32_t>& args, const std::vector<std::string>& texts = {}) {
        return CallBody(Main(), id, args, texts);
    }
    // A 30 x 40 colour object n at (x, y), committed.
    CScriptObject* Colour(int32_t n, int32_t x = 10, int32_t y = 20) {
        // The rectangle is given by its corners, so the far ones are x + 30 and y + 40. The colour
        // is plain red, which the copy tests later look for as the pixel 0xFFFF0000. During a
        // quick skip no live object would be made, so callers create their objects outside one.
        Run(S::SetColorObject, {n, x, y, x + 30, y + 40, 255, 0, 0, 0});
        g_pObjectManager->CommitNew();
        return LiveScriptObject(n);
    }
    // Runs n frames of the object manager without touching the script's wait; tests that follow a
    // wait call UpdateWaitState themselves. Objects killed in a frame are deleted at its end, so
    // raw pointers to them must not be used after this returns.
    void Pass(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    const ScriptObjectRecord& Record(int32_t n) { return g_gameState.ScriptObjects[n]; }

};

// Every command of the family with all-zero, extreme and odd-text
// arguments, with and without a live object and a quick skip: none may
// crash, hang or read out of bounds (the sanitizer build runs this too).
TEST_F(ObjectCommandsTest, NoArgumentsFromAScriptBreakAnyCommand) {
    std::vector<int32_t> ids;
    // The two ranges give 7 and 79 ids; without Nop319 that leaves 85 commands to run.
    for (int32_t id = 38; id <= 44; ++id) ids.push_back(id);
    for (int32_t id = 277; id <= 355; ++id) {
        if (id != static_cast<int32_t>(S::Nop319)) ids.push_back(id);
    }
    // The extremes catch sums and differences that overflow, -1 is the number that means all
    // objects or slots, and -999999 is the mark for a centre in the middle of the object.
    const int32_t values[] = {0, INT32_MIN, INT32_MAX, -1, 99999, -999999};
    // The 300 letters are far longer than the record's text fields, and the single byte 0x82 is
    // half of the two-byte character that the SetCharObject case below stores.
    const std::string texts[] = {"", std::string(300, 'a'), "\x82", "..\\"};
    struct Profile {
        std::vector<int32_t> a;
        std::string s;
    };
    std::vector<Profile> profiles;
    // Object 0 lives when a command comes (motion on a live object); object
    // 2 does not (creation builds it from the odd values).
    for (int32_t v : values) {
        // Here the odd value is the object number too; the two profiles that follow use a valid
        // number, so that the command gets past its number check and works with the odd values
        // behind it.
        profiles.push_back({std::vector<int32_t>(32, v), ""});
        for (int32_t n : {0, 2}) {
            std::vector<int32_t> a(32, v);
            a[0] = n;
            profiles.push_back({a, ""});
        }
    }
    for (const std::string& t : texts) {
        for (int32_t rest : {0, 1}) {
            std::vector<int32_t> a(32, rest);
            a[0] = 2;
            profiles.push_back({a, t});
            a[0] = 0;
            profiles.push_back({a, t});
        }
    }
    SharedSurface target = CreateSharedSurface(64, 48, SurfaceKind::RenderTexture);
    ASSERT_TRUE(target);
    // Six values with three profiles each and four texts with four each make 34 profiles. With 85
    // commands and two skip states that is 5780 runs, so each has to clean up after itself.
    for (int32_t skip = 0; skip <= 1; ++skip) {
        for (int32_t id : ids) {
            for (const Profile& p : profiles) {
                SCOPED_TRACE(testing::Message() << "id " << id << " a1 " << p.a[1] << " skip " << skip);
                // The skip is off while the two objects are built, since a creation command during
                // a skip would leave just a record. It is switched on for the tested command
                // alone.
                QuickSkipActive = 0;
                Colour(0);
                Colour(1);
                QuickSkipActive = static_cast<uint8_t>(skip);
                Run(static_cast<S>(id), p.a, std::vector<std::string>(32, p.s));
                QuickSkipActive = 0;
                g_pObjectManager->CommitNew();
                // Odd values may do their harm later than the command itself, so a few updates and
                // a drawn frame follow before the checks.
                Pass(3);
                g_pObjectManager->RenderFrame(*target, 0, 0, true, true);
                for (int32_t n = 0; n < 2; ++n) {
                    // An overlong text has to be cut so that byte 63 still holds the terminating
                    // zero; the code that reads these fields as C strings relies on it.
                    EXPECT_EQ(Record(n).Name[63], '\0');
                    EXPECT_EQ(Record(n).Text[63], '\0');
                    EXPECT_EQ(Record(n).ButtonText[63], '\0');
                }
                Run(S::DelObject, {-1, 0});
                Run(S::DelBuffer, {-1});
                Pass();
                // A tested command may have left a wait on the main script, which must not reach
                // the next run.
                g_pMain->SetWait(WaitState::Run);
            }
        }
    }
}

// Copies the four bytes out, because a cast pointer into a byte vector could break the alignment
// and aliasing rules.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// Each creation command zeroes the record and writes its fields; the stored
// block shows them at their offsets.
TEST_F(ObjectCommandsTest, CreationCommandsWriteTheirFieldsAtTheirOffsets) {
    struct Field {
        size_t offset;
        int32_t value;
    };
    // Most rows show fields copied straight from the arguments, a few show a derived value. Colour
    // parts are cut to a byte and packed, so 0x12, 0x34, 0x156 become 0x123456. The colour
    // object's corners 10, 20, 110, 70 become the size 100 x 50. The face object joins the folder
    // text to the file name in the table, and the character object turns the numbers 0x82 and 0xA0
    // into a two-byte text.
    const struct {
        S id;
        std::vector<int32_t> a;
        std::vector<std::string> s;
        std::string name, text;
        std::vector<Field> fields;
    } cases[] = {
        {S::SetAnimeObject, {5, 0, 11, 12, 0x100, 3, 7, 8, 9}, {"", "pic.png"}, "pic.png", "",
         {{192, 0x100}, {208, 3}, {216, 7}, {220, 8}, {224, 9}, {228, -1}, {232, -1}, {236, 11}, {240, 12}}},
        {S::SetPatternObject, {5, 0, 2, 11, 12, 4}, {"", "set.spm"}, "set.spm", "",
         {{228, 2}, {232, -1}, {236, 11}, {240, 12}, {192, 4}}},
        {S::SetImageObject, {5, 0, 2, 3, 11, 12, 4}, {"", "set.spm"}, "set.spm", "",
         {{228, 2}, {232, 3}, {236, 11}, {240, 12}, {192, 4}}},
        {S::SetTextObject, {5, 0, 0, 2, 11, 12, 0x12, 0x34, 0x156, 6, 1, 2, 3, 4}, {"", "font", "hello"}, "font",
         "hello", {{212, 2}, {236, 11}, {240, 12}, {196, 0x123456}, {192, 6}, {208, 1}, {228, -1}, {232, -1}}},
        {S::SetCharObject, {5, 0, 0x82, 0xA0, 11, 12, 1, 2, 3, 6, 0, 0, 0, 0}, {"", "font"}, "font", "\x82\xA0",
         {{212, 0}, {196, 0x010203}, {192, 6}}},
        {S::SetColorObject, {5, 10, 20, 110, 70, 1, 2, 3, 6, 0, 0, 0, 0}, {}, "", "",
         {{236, 10}, {240, 20}, {252, 100}, {256, 50}, {228, -1}, {196, 0x010203}}},
        {S::SetVisualObject, {5, 0, 11, 12, 6, 1, 2, 3, 4}, {}, "", "",
         {{228, 0}, {232, -1}, {236, 11}, {240, 12}, {192, 6}, {208, 1}}},
        {S::SetFaceObject, {5, 1, 0, 11, 12, 6, 1, 2, 3, 4}, {"", "", "Face\\"}, "Face\\f_b.png", "",
         {{236, 11}, {240, 12}, {192, 6}, {208, 1}, {216, 2}, {228, -1}, {232, -1}}},
        // From colour object 1 (30 x 40), cut to it.
        {S::SetCopyObject, {5, 1, 10, 20, 100, 100, 11, 12, 6, 1, 2, 3, 4}, {}, "", "",
         {{236, 11}, {240, 12}, {252, 20}, {256, 20}, {192, 6}, {208, 1}, {228, 0}, {232, 0}}},
    };
    Colour(1);
    // The table is global, so the two-entry one made for the face command is swapped out again at
    // the end. Entry 1 is the one that the face row asks for.
    const std::vector<CharImageDef> savedTable = CharImageTable;
    CharImageTable.assign(2, CharImageDef{});
    CharImageTable[1].faceName = "f_b.png";
    std::vector<uint8_t> bytes(kGameStateSize);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.id));
        // Fills the record with a pattern first, so that a field the command forgets to write
        // shows up as 0x55555555 and not as a zero that happens to fit.
        std::memset(&g_gameState.ScriptObjects[5], 0x55, sizeof(ScriptObjectRecord));
        Run(c.id, c.a, c.s);
        WriteGameState(g_gameState, std::span<uint8_t, kGameStateSize>(bytes));
        // A stored record takes 548 bytes, so record 5 starts at byte 2740. The offsets in the
        // cases count from there.
        const size_t base = 548 * 5;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[base])), c.name);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[base + 128])), c.text);
        for (const Field& f : c.fields) EXPECT_EQ(IntAt(bytes, base + f.offset), f.value) << f.offset;
        // The defaults every creation writes, and nothing left of the old bytes.
        EXPECT_EQ(IntAt(bytes, base + 284), 256);
        EXPECT_EQ(IntAt(bytes, base + 312), 256);
        EXPECT_EQ(IntAt(bytes, base + 488), -999999);
        EXPECT_EQ(IntAt(bytes, base + 500), -999999);
        EXPECT_EQ(IntAt(bytes, base + 504), 100);
        EXPECT_EQ(IntAt(bytes, base + 516), 100);
        EXPECT_EQ(IntAt(bytes, base + 380), 0);
        EXPECT_EQ(bytes[base + 545], 0);
        // Of the commands listed, the copy command alone marks its record as holding pixels.
        EXPECT_EQ(bytes[base + 536], c.id == S::SetCopyObject ? 1 : 0);
        Run(S::DelObject, {5, 0});
    }
    CharImageTable = savedTable;
}

TEST_F(ObjectCommandsTest, TheKindOfARecordFollowsItsFieldsInOrder) {
    const std::vector<Pixel32> none, some(4, 0xFF00FF00u);
    // The rows fill in more than one field where they can, which shows the order of the tests: an
    // attribute of -1 rules the record out, then pixels win over a text, and a text wins over a
    // pattern. With a file name, a pattern of -1 means the whole file, a frame of -1 a played row
    // and any other frame a fixed one. Without a name, the pattern separates a plain colour from
    // the picture table.
    const struct {
        const char* name;
        const char* text;
        int32_t pattern, frame, hasPixels, attribute;
        bool pixels;
        ScriptObjectKind kind;
    } cases[] = {
        {"", "", -1, -1, 0, -1, false, ScriptObjectKind::None},
        {"a.png", "hi", 2, 3, 1, 0, true, ScriptObjectKind::Pixels},
        {"font", "hi", 2, 3, 0, 0, false, ScriptObjectKind::Text},
        {"a.png", "", -1, 3, 0, 0, false, ScriptObjectKind::WholeFile},
        {"a.spm", "", 2, -1, 0, 0, false, ScriptObjectKind::PlayedRow},
        {"a.spm", "", 2, 0, 0, 0, false, ScriptObjectKind::FixedFrame},
        {"", "", -1, -1, 0, 0, false, ScriptObjectKind::Colour},
        {"", "", 0, -1, 0, 0, false, ScriptObjectKind::PictureTable},
        // A copy that copied nothing makes no object, rather than picture 0.
        {"", "", 0, 0, 1, 0, false, ScriptObjectKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.text);
        // Zeroed first, so the fields that the row does not set cannot decide the kind.
        ScriptObjectRecord r{};
        SetFieldText(r.Name, c.name);
        SetFieldText(r.Text, c.text);
        r.Pattern = c.pattern;
        r.Frame = c.frame;
        r.HasPixels = static_cast<uint8_t>(c.hasPixels);
        r.Attribute = c.attribute;
        EXPECT_EQ(KindOfRecord(r, c.pixels ? some : none), c.kind);
    }
}

// The mend of the copy commands: the rectangle is cut to the source, the
// record holds the size copied, and an empty copy leaves no picture behind.
TEST_F(ObjectCommandsTest, CopyRectanglesAreCutToTheSource) {
    ASSERT_NE(Colour(1), nullptr);
    // The source is 30 x 40. A rectangle reaching past it on all sides gives the full size, one
    // lying inside keeps its own 10 x 20, and one that is reversed or wholly outside gives
    // nothing. In the row with the extremes, bottom minus top does not fit in 32 bits, so the
    // edges have to be cut before a size is computed from them.
    const struct {
        int32_t left, top, right, bottom, width, height;
    } cases[] = {
        {0, 0, 30, 40, 30, 40},
        {-10, -10, 1000, 1000, 30, 40},
        {5, 6, 15, 26, 10, 20},
        {20, 20, 10, 10, 0, 0},
        {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX, 0, 0},
        {40, 50, 60, 70, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right << "," << c.bottom);
        Run(S::SetCopyObject, {7, 1, c.left, c.top, c.right, c.bottom, 3, 4, 0, 0, 0, 0, 0});
        g_pObjectManager->CommitNew();
        const ScriptObjectRecord& r = Record(7);
        // The mark is set even when the copy came out empty. It keeps such a record from being
        // read as a colour or table picture when its kind is worked out.
        EXPECT_EQ(r.HasPixels, 1);
        EXPECT_EQ(r.Width, c.width);
        EXPECT_EQ(r.Height, c.height);
        EXPECT_EQ(ObjectImageCopies[7].size(), static_cast<size_t>(c.width * c.height));
        if (c.width > 0) {
            // Opaque red, the colour of object 1, so the pixels really came from the source.
            EXPECT_EQ(ObjectImageCopies[7][0], 0xFFFF0000u);
            ASSERT_NE(LiveScriptObject(7), nullptr);
            EXPECT_EQ(LiveScriptObject(7)->GetWidth(), c.width);
        } else {
            EXPECT_EQ(r.Pattern, -1);
            EXPECT_EQ(KindOfRecord(r, ObjectImageCopies[7]), ScriptObjectKind::None);
            EXPECT_EQ(LiveScriptObject(7), nullptr);
        }
        Run(S::DelObject, {7, 0});
        Pass();
    }
    // A missing source copies nothing.
    Run(S::SetCopyObject, {7, 2, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ObjectImageCopies[7].empty());
    // The record is still written, with the attribute passed in the call, although there was
    // nothing to copy.
    EXPECT_EQ(Record(7).Attribute, 0);
}

TEST_F(ObjectCommandsTest, TheScreenObjectCopiesTheComposedFrame) {
    Colour(1, 0, 0);
    Pass();
    // The asked 100 x 100 is cut to the 64 x 48 screen. The command adds bit 4 to the attribute it
    // is given, so 0x10 is recorded as 0x14.
    Run(S::SetScreenObject, {8, 0, 0, 100, 100, 5, 6, 0x10, 0, 0, 0, 0});
    const ScriptObjectRecord& r = Record(8);
    EXPECT_EQ(r.Attribute, 0x14);
    EXPECT_EQ(r.Width, 64);
    EXPECT_EQ(r.Height, 48);
    ASSERT_EQ(ObjectImageCopies[8].size(), 64u * 48u);
    g_pObjectManager->CommitNew();
    ASSERT_NE(LiveScriptObject(8), nullptr);
    EXPECT_EQ(LiveScriptObject(8)->GetWidth(), 64);
}

// A save holds every pixel copy and its reader takes no more than the
// budget: the live copies never go past it.
TEST_F(ObjectCommandsTest, TheCopiesTogetherStayWithinWhatASaveHolds) {
    Colour(1, 0, 0);
    Pass();
    const int64_t screen = 64 * 48;
    // Fills another slot until the budget has room for one pixel less than the 3072 of a full
    // screen copy. The copy must then be refused as a whole, not shortened to what fits; once the
    // filler gives up one pixel, the same command succeeds.
    ObjectImageCopies[0].assign(static_cast<size_t>(ImageCopyPixelBudget() - screen + 1), 0);
    Run(S::SetScreenObject, {8, 0, 0, 100, 100, 5, 6, 0x10, 0, 0, 0, 0});
    EXPECT_TRUE(ObjectImageCopies[8].empty()) << "one pixel too many";
    EXPECT_EQ(Record(8).Width, 0);
    ObjectImageCopies[0].resize(ObjectImageCopies[0].size() - 1);
    Run(S::SetScreenObject, {8, 0, 0, 100, 100, 5, 6, 0x10, 0, 0, 0, 0});
    EXPECT_EQ(ObjectImageCopies[8].size(), static_cast<size_t>(screen)) << "exactly the budget";
    EXPECT_EQ(ImageCopyPixels(ObjectImageCopies), ImageCopyPixelBudget());
    // Swapping with an empty vector gives the memory back at once, where clear would keep the
    // capacity in this global slot.
    std::vector<Pixel32>().swap(ObjectImageCopies[0]);
}

TEST_F(ObjectCommandsTest, NumbersOutsideTheTablesDoNothing) {
    // -1 is left out because the commands take it as all objects. The number 1000 is the first one
    // past the table.
    const std::vector<int32_t> numbers = {-2, 1000, 99999, INT32_MIN, INT32_MAX};
    for (int32_t n : numbers) {
        SCOPED_TRACE(n);
        // Raw bytes are compared, so a stray write to a neighbouring record is noticed as well as
        // one to the record that was asked for.
        const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&g_gameState),
                                          reinterpret_cast<uint8_t*>(&g_gameState) + sizeof(ScriptObjectRecord) * 1000);
        if (n != -2) Run(S::SetColorObject, {n, 0, 0, 10, 10, 0, 0, 0, 0});
        Run(S::MoveObject, {n, 0, 5, 5, 0, 0});
        Run(S::SetBuffer, {n, 0}, {"", "a.png"});
        // From here the slot or object number is valid and the picture or face number is the one
        // outside its table, which must stop the command before it writes the target.
        Run(S::SetVisualBuffer, {0, n});
        Run(S::SetFaceObject, {0, n, 0, 0, 0, 0, 0, 0, 0, 0}, {"", "", "face_"});
        const std::vector<uint8_t> after(reinterpret_cast<uint8_t*>(&g_gameState),
                                         reinterpret_cast<uint8_t*>(&g_gameState) + sizeof(ScriptObjectRecord) * 1000);
        EXPECT_EQ(before, after);
        // The byte comparison spans the size of a thousand records, so the buffer slot is looked
        // at by itself; a kind of -1 means that it is still empty.
        EXPECT_EQ(g_gameState.Buffers[0].BufferKind, -1);
    }
}

TEST_F(ObjectCommandsTest, UnitsAreConvertedIntoTheRecord) {
    Colour(3);
    // Times come in hundredths of a second and run at 60 frames a second. Zoom percentages become
    // 256ths, so 50 gives 128 and 200 gives 512.
    Run(S::ZoomObject, {3, 0x20000 + 100, 50, 200, 0, 0});
    // A full turn is 65536, so 90 degrees give 16384. The speed on the next line is in hundredths
    // of a degree: 100 of them are one degree, 65536 / 360, cut to 182.
    Run(S::RotateObject, {3, 0, 90, 0, 0});
    Run(S::RotateSpeedObject, {3, 0, 100, 0, 0});
    Run(S::FadeObject, {3, 1, 3, 50, 0, 0});
    Run(S::MirrorObject, {3, 1, 0});
    Run(S::ClipObject, {3, 0, 1, 2, 30, 40, 0, 0});
    // A reference into the global state, so the later checks see what the following commands
    // write.
    const ScriptObjectRecord& r = Record(3);
    EXPECT_EQ(r.ZoomX, 128);
    EXPECT_EQ(r.ZoomY, 512);
    EXPECT_EQ(r.Angle, 16384);
    EXPECT_EQ(r.RotateSpeed, 182);
    EXPECT_EQ(r.FadeMode, static_cast<int32_t>(DrawMode::Blend));
    EXPECT_EQ(r.FadeAlpha, 128);
    EXPECT_EQ(r.MirrorBits, 0x10000000);
    EXPECT_EQ(r.ClipWidth, 30);
    CScriptObject* o = LiveScriptObject(3);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsZoomRunning());
    EXPECT_EQ(o->mirrorFlags, 0x10000000);
    // The clip is given as a corner and a size but runs on edges: 1 + 30 is 31 and 2 + 40 is 42.
    EXPECT_EQ(o->clipRight.to, 31);
    EXPECT_EQ(o->clipBottom.to, 42);
    // The two directions have a bit each, and a new call replaces the old bits where it could have
    // added to them.
    Run(S::MirrorObject, {3, 0, 1});
    EXPECT_EQ(r.MirrorBits, 0x20000000);
    Pass(59);  // 0x20000 + 100 is 60 frames
    EXPECT_TRUE(o->IsZoomRunning());
    Pass();
    EXPECT_FALSE(o->IsZoomRunning());

    Run(S::ShakeObject, {3, 0, 5, 8, 10, 0, 0});
    EXPECT_EQ(r.ShakeFlags, 5);
    EXPECT_EQ(r.ShakeAmplitude, 8);
    EXPECT_EQ(r.ShakePeriod, 6);
    // A shake with a length ends by itself, so the record keeps the state after it: amplitude 0,
    // with the flags 5 and the period 6 of the call before. The new 9 and 20 do not reach the
    // record.
    Run(S::ShakeObject, {3, 100, 9, 8, 20, 0, 0});
    EXPECT_EQ(r.ShakeFlags, 5);
    EXPECT_EQ(r.ShakeAmplitude, 0);
    EXPECT_EQ(r.ShakePeriod, 6);
}

// With the queue flag a busy channel's next move waits its turn; without it
// the queue is applied at once and the new move starts now.
TEST_F(ObjectCommandsTest, QueuedMovesWaitTheirTurnImmediateOnesStartNow) {
    for (int32_t queued = 0; queued <= 1; ++queued) {
        SCOPED_TRACE(queued);
        CScriptObject* o = Colour(4, 0, 0);
        ASSERT_NE(o, nullptr);
        Run(S::MoveObject, {4, 100, 60, 0, 0, 0});  // 60 frames to x 60
        // Halfway through the first move the object is at x 30, one pixel for each frame.
        Pass(30);
        Run(S::MoveObject, {4, 100, 0, 0, queued, 0});
        EXPECT_EQ(o->actionQueue.size(), static_cast<size_t>(queued));
        Pass(30);
        if (queued) {
            EXPECT_EQ(o->GetX(), 60);  // the first move has just ended
            Pass(60);
        }
        // The immediate move starts from 30 and is at about 15 after its 30 frames; had it started
        // from 60 it would be at 30 and fail here. The queued one has had 60 frames of its own by
        // now and is at or near 0.
        EXPECT_LT(o->GetX(), 30);
        Pass(60);
        EXPECT_EQ(o->GetX(), 0);
        EXPECT_EQ(Record(4).X, 0);
        Run(S::DelObject, {4, 0});
        Pass();
    }
}

TEST_F(ObjectCommandsTest, AQuickSkipTouchesOnlyTheRecords) {
    CScriptObject* live = Colour(2, 0, 0);
    ASSERT_NE(live, nullptr);
    const WaitState before = g_pMain->Wait;
    QuickSkipActive = 1;
    Run(S::SetColorObject, {6, 0, 0, 10, 10, 0, 0, 0, 0});
    // The last argument asks the script to wait. During a skip neither that nor the 60-frame
    // motion happens: the record takes the end position at once, and the live object and the wait
    // stay as they were.
    Run(S::MoveObject, {2, 100, 50, 60, 0, 1});
    Run(S::FadeObject, {2, 100, 0, 0, 1, 1});
    Run(S::WaitMoveObject, {2, 0});
    Run(S::SetBuffer, {3, 0}, {"", "a.png"});
    g_pObjectManager->CommitNew();
    EXPECT_EQ(LiveScriptObject(6), nullptr);
    EXPECT_EQ(Record(6).Width, 10);
    EXPECT_EQ(Record(2).X, 50);
    EXPECT_EQ(Record(2).FadeAlpha, 0);
    EXPECT_FALSE(live->IsMoveRunning());
    EXPECT_TRUE(live->actionQueue.empty());
    EXPECT_EQ(g_pMain->Wait, before);
    EXPECT_EQ(g_gameState.Buffers[3].BufferKind, 0);
    // The slot's record is filled in, but no resource object is made for it during the skip.
    EXPECT_FALSE(BufferHandles[3]);
    // A position asked during the skip comes from an object built for the
    // question, which goes again.
    EXPECT_EQ(Run(S::GetObjectWidth, {6}), 10);
    // Had the object built for the question been left waiting in the manager, this commit would
    // bring it to life.
    g_pObjectManager->CommitNew();
    EXPECT_EQ(LiveScriptObject(6), nullptr);
    // The deletion still kills.
    Run(S::DelObject, {2, 1});
    // The object has no motion running, so the delete-when-idle form kills it right away.
    EXPECT_TRUE(live->IsDead());
    QuickSkipActive = 0;
}

TEST_F(ObjectCommandsTest, WaitsLastWhileTheirChannelRuns) {
    // Each motion runs for 50 hundredths with its wait flag set as the last argument. The wait has
    // to name the channel of that motion as well as the object.
    const struct {
        S motion;
        std::vector<int32_t> args;
        ObjectWaitKind kind;
    } cases[] = {
        {S::MoveObject, {4, 50, 10, 10, 0, 1}, ObjectWaitKind::Move},
        {S::ZoomObject, {4, 50, 50, 50, 0, 1}, ObjectWaitKind::Zoom},
        {S::RotateSpeedObject, {4, 50, 100, 0, 1}, ObjectWaitKind::RotateSpeed},
        {S::TurnSpeedObject, {4, 50, 100, 100, 0, 1}, ObjectWaitKind::TurnSpeed},
        {S::FadeObject, {4, 50, 0, 0, 0, 1}, ObjectWaitKind::Fade},
        {S::ClipObject, {4, 50, 0, 0, 5, 5, 0, 1}, ObjectWaitKind::Clip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.motion));
        Colour(4);
        Run(c.motion, c.args);
        EXPECT_EQ(g_pMain->Wait, WaitState::Object);
        EXPECT_EQ(g_pMain->ObjectWait, static_cast<int32_t>(c.kind));
        EXPECT_EQ(g_pMain->WaitObjectNumber, 4);
        int32_t frames = 0;
        // The pass comes before the wait update, so the count equals the frames of the motion; the
        // other way round it would be 31. The limit of 100 keeps a wait that does not end from
        // hanging the test.
        while (g_pMain->Wait == WaitState::Object && frames < 100) {
            Pass();
            g_pMain->UpdateWaitState();
            ++frames;
        }
        EXPECT_EQ(frames, 30);  // 50 hundredths are 30 frames
        Run(S::DelObject, {4, 0});
        Pass();
    }
    // A wait on a missing object, or on all while none runs, ends at once.
    for (int32_t n : {9, -1}) {
        Run(S::WaitObject, {n, 0});
        EXPECT_EQ(g_pMain->Wait, WaitState::Object);
        g_pMain->UpdateWaitState();
        EXPECT_NE(g_pMain->Wait, WaitState::Object);
    }
    // The queue form holds the object's later work and not the script.
    CScriptObject* o = Colour(4, 0, 0);
    // A 30-frame move, then a queued wait for it, then a zoom of no length, also queued. The wait
    // and the zoom are the two queue entries checked below.
    Run(S::MoveObject, {4, 50, 10, 0, 0, 0});
    Run(S::WaitMoveObject, {4, 1});
    Run(S::ZoomObject, {4, 0, 200, 200, 1, 0});
    EXPECT_NE(g_pMain->Wait, WaitState::Object);
    ASSERT_EQ(o->actionQueue.size(), 2u);
    // At frame 10 the move still runs and the zoom is held at 256, which is 100 percent. At frame
    // 35 the move is over, the wait has let go and the zoom has jumped to 512.
    Pass(10);
    EXPECT_EQ(o->zoomX.GetValue(), 256);
    Pass(25);
    EXPECT_EQ(o->zoomX.GetValue(), 512);
    // With no object to queue on, the queue form does nothing and must not fall back to holding
    // the script.
    Run(S::WaitMoveObject, {9, 1});
    EXPECT_NE(g_pMain->Wait, WaitState::Object);
}

TEST_F(ObjectCommandsTest, DeletionWhenIdleLetsMovesFinish) {
    CScriptObject* a = Colour(1, 0, 0);
    CScriptObject* b = Colour(2, 0, 0);
    CScriptObject* still = Colour(3, 0, 0);
    // The two moves last 30 and 60 frames, while the third object stays idle.
    Run(S::MoveObject, {1, 50, 10, 0, 0, 0});
    Run(S::MoveObject, {2, 100, 10, 0, 0, 0});
    Run(S::DelObject, {-1, 1});
    // To the script a number is free as soon as its deletion is asked for, even while the object
    // finishes its move on screen.
    EXPECT_EQ(Run(S::ExistObject, {1}), 0);
    EXPECT_EQ(Run(S::ExistObject, {2}), 0);
    EXPECT_TRUE(still->IsDead());
    EXPECT_FALSE(a->IsDead());
    // After this the pointer still is no longer valid, and after the next 40 frames neither is a,
    // whose move ended at frame 30. Just b is read from there on.
    g_pObjectManager->DeleteKilled();
    Pass(40);
    EXPECT_EQ(g_pObjectManager->LiveCount(), 1u);
    // In whole numbers this is 6: the move goes on at its old pace after the deletion was asked
    // for.
    EXPECT_EQ(b->GetX(), 10 * 40 / 60);
    Pass(30);
    EXPECT_EQ(g_pObjectManager->LiveCount(), 0u);
}

TEST_F(ObjectCommandsTest, SearchObjectFindsTheFirstFreeNumberOnTheWay) {
    // Nothing is committed here, so a number must count as taken as soon as its creation command
    // has run.
    for (int32_t n = 4; n <= 10; ++n) Run(S::SetColorObject, {n, 0, 0, 1, 1, 0, 0, 0, 0});
    // The search walks from first to last in either direction and skips numbers outside 0 to 999.
    // From 10 down to 3 it passes seven taken ones and finds 3, from 4 up it finds 11, and from
    // INT32_MAX down it begins with 999. The extremes also show that the walk must be cut to the
    // table first, or it would take billions of steps. A result of -1 means that none was free.
    const struct {
        int32_t first, last, found;
    } cases[] = {
        {5, 5, -1}, {3, 3, 3}, {10, 3, 3}, {4, 20, 11}, {-5, 2, 0}, {2, -5, 2},
        {10, 4, -1}, {INT32_MIN, INT32_MAX, 0}, {INT32_MAX, INT32_MIN, 999}, {1000, 5000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        EXPECT_EQ(Run(S::SearchObject, {c.first, c.last}), c.found);
    }
}

TEST_F(ObjectCommandsTest, HitObjectTestsTheLiveObjectAndRestoresItsExactByte) {
    CScriptObject* o = Colour(1);  // 30 x 40 at (10, 20)
    ASSERT_NE(o, nullptr);
    // The object covers x 10 to 39 and y 20 to 59, so (39, 59) is the last point inside and x 40
    // is already out. The numbers 2 and -1 have no live object and give no hit.
    const struct {
        int32_t n, x, y, exact, hit;
    } cases[] = {
        {1, 10, 20, 0, 1}, {1, 39, 59, 1, 1}, {1, 40, 20, 0, 0}, {1, 9, 30, 1, 0}, {2, 10, 20, 0, 0}, {-1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.x << "," << c.y);
        EXPECT_EQ(Run(S::HitObject, {c.n, c.x, c.y, c.exact}), c.hit);
        // The exact flag applies to the one question. The object's own byte stays 0 even after the
        // rows that asked for an exact hit.
        EXPECT_EQ(o->pixelHit, 0);
    }
    QuickSkipActive = 1;
    // With its handle gone the object cannot be found, and the answer is 0 although the record
    // still describes a rectangle around the point. The width query above does answer from the
    // record during a skip.
    ScriptObjectHandles[1].Reset();
    EXPECT_EQ(Run(S::HitObject, {1, 10, 20, 0}), 0);
    QuickSkipActive = 0;
}

TEST_F(ObjectCommandsTest, BufferSlotsRecordAndHoldTheirResources) {
    Run(S::SetSEBuffer, {3, 0}, {"", "chime"});
    EXPECT_EQ(g_gameState.Buffers[3].BufferKind, 4);
    EXPECT_EQ(std::string(g_gameState.Buffers[3].Name), "chime");
    ASSERT_TRUE(BufferHandles[3]);
    CObject* live = BufferHandles[3].Get();
    Run(S::SetAnimeBuffer, {3, 0, -2}, {"", "set.spm"});
    EXPECT_EQ(g_gameState.Buffers[3].BufferKind, 1);
    EXPECT_EQ(g_gameState.Buffers[3].Number, -2);
    // The second command rewrites the slot's record to kind 1, while the handle goes on holding
    // the same object.
    EXPECT_EQ(BufferHandles[3].Get(), live);
    EXPECT_EQ(Run(S::ExistBuffer, {3}), 1);
    Run(S::DelBuffer, {-1});
    // Deletion marks the object dead but does not free it before the manager's next pass, so the
    // pointer can still be read here.
    EXPECT_TRUE(live->IsDead());
    for (int32_t slot = 0; slot < 100; ++slot) EXPECT_EQ(Run(S::ExistBuffer, {slot}), 0);
    EXPECT_EQ(Run(S::ExistBuffer, {100}), 0);
}

}  // namespace

namespace {

// The properties go into the record always and into the live object at once;
// a centre mark becomes the middle of the live object only.
TEST_F(ObjectCommandsTest, PropertiesGoIntoTheRecordAndTheLiveObject) {
    CScriptObject* o = Colour(3);  // 30 x 40
    ASSERT_NE(o, nullptr);
    Run(S::ScrollLinkObject, {3, 50, 60, 100, 0});
    Run(S::BGMLinkObject, {3, 7, 8, 1000, 2000});
    // Any number but 0 would do as a switch here: the 5 is stored as 1.
    Run(S::AutoRotateObject, {3, 5});
    Run(S::TileObject, {3, 1, 0});
    Run(S::ButtonObject, {3, 0, 1, 0, 9}, {"", "choice"});
    Run(S::OffsetObject, {3, -4, 6});
    Run(S::ZoomCenterObject, {3, -999999, 11});
    Run(S::RotateCenterObject, {3, 12, -999999});
    Run(S::SetAttributeObject, {3, 0x20});
    const ScriptObjectRecord& r = Record(3);
    EXPECT_EQ(r.ParallaxNumeratorX, 50);
    EXPECT_EQ(r.ParallaxDenominatorY, 0);
    EXPECT_EQ(r.MusicLinkStart, 1000);
    EXPECT_EQ(r.MusicLinkEnd, 2000);
    EXPECT_EQ(r.MusicLinkOffsetX, 7);
    EXPECT_EQ(r.AutoRotate, 1);
    EXPECT_EQ(r.TileX, 1);
    EXPECT_EQ(r.TileY, 0);
    EXPECT_EQ(std::string(r.ButtonText), "choice");
    EXPECT_EQ(r.IsButton, 1);
    EXPECT_EQ(r.InputEnabled, 0);
    EXPECT_EQ(r.ExactHit, 1);
    EXPECT_EQ(r.OffsetX, -4);
    EXPECT_EQ(r.ZoomCentreX, -999999);
    EXPECT_EQ(r.RotateCentreY, -999999);
    EXPECT_EQ(r.Attribute, 0x20);

    EXPECT_EQ(o->bgmLinkStart, 1000);
    EXPECT_EQ(o->bgmLinkDX, 7);
    EXPECT_EQ(o->faceMotion, 1);
    EXPECT_EQ(o->tileX, 1);
    EXPECT_EQ(o->selectable, 1);
    EXPECT_FALSE(o->IsInputEnabled());
    EXPECT_EQ(o->pixelHit, 1);
    EXPECT_EQ(o->drawOffsetX, -4);
    // The record keeps the mark -999999, while the live object gets half its size: 15 of 30 across
    // and, for the rotation, 20 of 40 down. The centres given as plain numbers, 11 and 12, go
    // through unchanged.
    EXPECT_EQ(o->zoomCentreX, 15);
    EXPECT_EQ(o->zoomCentreY, 11);
    EXPECT_EQ(o->rotateCentreX, 12);
    EXPECT_EQ(o->rotateCentreY, 20);
    EXPECT_EQ(o->attributes, 0x20);
    EXPECT_EQ(Run(S::GetObjectOffsetX, {3}), -4);

    // Pausing reaches every record in use and every live object.
    Run(S::PauseAllObject, {1});
    EXPECT_EQ(r.Paused, 1);
    EXPECT_EQ(Record(4).Paused, 0);
    EXPECT_EQ(o->frozen, 1);
    Run(S::MoveObject, {3, 100, 50, 50, 0, 0});
    Pass(10);
    // The move was accepted while the object was frozen but makes no progress until the pause
    // ends. The draw offset of -4 is not part of this position.
    EXPECT_EQ(o->GetX(), 10);
    Run(S::PauseAllObject, {0});
    EXPECT_EQ(o->frozen, 0);
    Pass(10);
    EXPECT_GT(o->GetX(), 10);

    // A row the object does not have changes only the record.
    Run(S::PatternObject, {3, 2, 5});
    EXPECT_EQ(r.Pattern, 2);
    EXPECT_EQ(o->GetPattern(), -1);
}

// A live position reaches the script through the replay log, so that a
// rewind's replay hands back the first run's value.
TEST_F(ObjectCommandsTest, LivePositionsArePlayedBackFromTheReplayLog) {
    std::vector<int32_t> log;
    // With a log set, each live position that is read is also added to it, in the order of the
    // questions.
    g_pNewestReplayLog = &log;
    Colour(3, 25, 35);
    EXPECT_EQ(Run(S::GetObjectX, {3}), 25);
    EXPECT_EQ(Run(S::GetObjectY, {3}), 35);
    EXPECT_EQ(log, (std::vector<int32_t>{25, 35}));
    Run(S::MoveObject, {3, 0, 90, 90, 0, 0});
    Pass();
    // The object now stands at 90, 90, so 25 and 35 can come from nowhere but the log. They are
    // asked for in the order in which they were stored.
    ReplayingValues = 1;
    EXPECT_EQ(Run(S::GetObjectX, {3}), 25);
    EXPECT_EQ(Run(S::GetObjectY, {3}), 35);
    ReplayingValues = 0;
    EXPECT_EQ(Run(S::GetObjectPosX, {3}), 90);
}

}  // namespace
