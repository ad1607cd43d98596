// The help balloons: the side of the button each placement opens on and
// the screen's margins it keeps, the nine-piece frame, the zoom and fade of
// the opening, following the button, one balloon at a time; and the event
// balloon with its cast line, its clamping and its separators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_world.h"
#include "sysui/overlays/event_info.h"
#include "sysui/overlays/help_chip.h"
#include "text/string_object.h"

namespace {

using P = HelpChipPlacement;

class HelpChipTest : public ChoiceWorld {
protected:
    // A button-like anchor: its shown pattern's top-left at (x + hitLeft,
    // y + hitTop).
    static CObject& Anchor(CObject& a, int32_t px, int32_t py, int32_t w, int32_t h, int32_t hitLeft = 0) {
        a.x = px;
        a.y = py;
        a.width = w;
        a.height = h;
        a.hitLeft = hitLeft;
        return a;
    }
    CHelpChip* Chip() { return static_cast<CHelpChip*>(g_systemUi.HelpChipHandle.Get()); }
};

// Each placement puts the chip's centre on its side of the button with a
// gap of 2; the two centred ones stay on the screen sideways only with the
// clamp flag, the others up and down always, 8 pixels from the edges.
TEST_F(HelpChipTest, EachPlacementOpensOnItsSideAndKeepsItsMargins) {
    struct Row {
        const char* name;
        int32_t ax, ay, aw, ah, hitLeft;
        int32_t placement;
        bool clamp;
        int32_t left, top;
    };
    const Row rows[] = {
        {"above", 300, 200, 40, 20, 0, P::Above, true, 270, 168},
        {"below", 300, 200, 40, 20, 0, P::Below, true, 270, 222},
        {"left of it", 300, 200, 40, 20, 0, P::LeftOf, true, 198, 195},
        {"right of it", 300, 200, 40, 20, 0, P::RightOf, true, 342, 195},
        {"above, left edges", 300, 200, 40, 20, 0, P::AboveLeft, true, 300, 168},
        {"below, left edges", 300, 200, 40, 20, 0, P::BelowLeft, true, 300, 222},
        {"above, right edges", 300, 200, 40, 20, 0, P::AboveRight, true, 240, 168},
        {"below, right edges", 300, 200, 40, 20, 0, P::BelowRight, true, 240, 222},
        {"the pattern's hit offset counts", 310, 200, 40, 20, -10, P::Above, true, 270, 168},
        {"another value: centred on the corner", 300, 200, 40, 20, 0, 9, true, 250, 185},
        {"near the left edge, clamped", 0, 200, 40, 20, 0, P::Above, true, 8, 168},
        {"near the left edge, not clamped", 0, 200, 40, 20, 0, P::Above, false, -30, 168},
        {"near the right edge, clamped", 620, 200, 40, 20, 0, P::Below, true, 532, 222},
        {"at the bottom, pushed up without the flag", 300, 460, 40, 20, 0, P::BelowLeft, false, 300, 442},
        {"at the top, pushed down", 300, 0, 40, 4, 0, P::RightOf, true, 342, 8},
        {"another value keeps nothing", 0, 0, 40, 20, 0, -1, true, -50, -15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObject anchor;
        CHelpChip chip(&Anchor(anchor, row.ax, row.ay, row.aw, row.ah, row.hitLeft), "Help", P::Above, true);
        chip.Place(100, 30, row.placement, row.clamp);
        EXPECT_EQ(chip.Left(), row.left);
        EXPECT_EQ(chip.Top(), row.top);
        EXPECT_EQ(chip.Right() - chip.Left(), 100);
        EXPECT_EQ(chip.Bottom() - chip.Top(), 30);
        EXPECT_EQ(chip.x, row.left + 50);
        EXPECT_EQ(chip.y, row.top + 15);
    }
}

// The corners once, the top and bottom edges across, the left and right
// edges down with the centre between them.
TEST_F(HelpChipTest, TheFrameIsMadeOfItsNinePieces) {
    CObject anchor;
    CHelpChip chip(&Anchor(anchor, 300, 200, 40, 20), "Help", P::Above, true);
    chip.Place(100, 30, P::Above, true);
    chip.BuildFrame();
    ASSERT_TRUE(chip.Frame());
    CSurface& f = *chip.Frame();
    EXPECT_EQ(f.GetWidth(), 100);
    EXPECT_EQ(f.GetHeight(), 30);
    struct Row {
        int32_t px, py;
        int piece;  // cell of the sheet
    };
    const Row rows[] = {{0, 0, 6},   {50, 0, 7},   {99, 0, 8},   {0, 15, 9},  {50, 15, 10},
                        {50, 5, 10}, {99, 15, 11}, {0, 29, 12},  {50, 29, 13}, {99, 29, 14}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.px << ", " << row.py);
        EXPECT_EQ(f.GetPixel(row.px, row.py), kCellColours[row.piece]);
    }

    // Pieces of no size at all are not repeated: the frame is made, without
    // them.
    g_gameDef.HelpChipFrameRows.fill(kNoSizeRow);
    chip.BuildFrame();
    ASSERT_TRUE(chip.Frame());
    EXPECT_EQ(chip.Frame()->GetPixel(50, 15) >> 24, 0u);
}

// The chip grows in from 112.5 % of its size while it fades in over the n
// decelerating steps of its counter, moves with its button, and shrinks away when closed;
// its text goes with it. One balloon at a time: a new one closes the old.
TEST_F(HelpChipTest, AChipZoomsInFollowsItsButtonAndGivesWayToTheNext) {
    CObject anchor;
    Anchor(anchor, 300, 200, 40, 20);
    ShowHelpChip("Help", &anchor, P::Below, true);
    CHelpChip* chip = Chip();
    ASSERT_TRUE(chip);
    ASSERT_TRUE(chip->Text());
    EXPECT_EQ(chip->priority, 105023);
    EXPECT_EQ(chip->Text()->x, chip->Left() + 8);
    EXPECT_EQ(chip->Text()->y, chip->Top() + 4);
    const int32_t w = chip->Right() - chip->Left();
    EXPECT_GT(w, 16) << "the text's width and 16";

    Frame();
    EXPECT_EQ(chip->state, 3);
    const int32_t midY = chip->y;
    EXPECT_NE(Drawn(chip->Left() - 2, midY), 0xFF000000u) << "zoomed beyond its size at first";
    int frames = 1;
    while (chip->state == 3 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 8) << "decelerating: 8 steps of 8, 7, ... 1 over the counter's 36";
    EXPECT_EQ(Drawn(chip->Left() - 2, midY), 0xFF000000u);
    EXPECT_EQ(Drawn(chip->Left() + 1, midY), kCellColours[9]);

    const int32_t left = chip->Left(), textX = chip->Text()->x;
    anchor.x += 30;
    anchor.y -= 10;
    Frame();
    EXPECT_EQ(chip->Left(), left + 30);
    EXPECT_EQ(chip->Text()->x, textX + 30);

    CObject other;
    ShowHelpChip("More", &Anchor(other, 100, 100, 40, 20), P::Above, true);
    EXPECT_NE(Chip(), chip);
    EXPECT_EQ(chip->state, 6) << "the old one closes";
    CObjectHandle oldText(chip->Text());
    Frames(8);
    EXPECT_FALSE(oldText) << "gone, its text with it";

    g_settings[SettingId::HelpChips] = 0;
    ShowHelpChip("Help", &anchor, P::Below, true);
    EXPECT_FALSE(Chip()) << "the player wants no balloons";
    g_settings[SettingId::HelpChips] = 1;
    ShowHelpChip("", &anchor, P::Below, true);
    EXPECT_FALSE(Chip()) << "nothing to say";
}

class EventInfoTest : public HelpChipTest {
protected:
    void SetUp() override {
        HelpChipTest::SetUp();
        for (int i = 0; i < 6; ++i) CharacterTable.push_back(CharacterDef{"c" + std::to_string(i)});
        EventTable.resize(4);
        EventInfoTable.resize(4);
        for (EventDef& e : EventTable) e.characters.fill(-1);
        EventTable[0].texts = {"Sea", "", ""};
        EventInfoTable[0].text = "At the sea";
        EventTable[1].texts = {"Town", "Noon", "Rain"};
        EventTable[1].characters = {2, 5, -1, 0, 0, 0, 0, 0};
        EventInfoTable[1].text = "In town";
        EventTable[2].characters = {7, 1, -1, -1, -1, -1, -1, -1};
        EventTable[3].characters = {2, 99, 5, -1, -1, -1, -1, -1};
    }
    CEventInfo* Info() { return static_cast<CEventInfo*>(g_systemUi.HelpChipHandle.Get()); }
};

// The cast: the info table's line, then the characters' names in brackets
// as far as the first number that is negative or names no character.
TEST_F(EventInfoTest, TheCastLineNamesTheCharactersUpToTheFirstThatIsNone) {
    const struct {
        int32_t event;
        std::string line;
    } rows[] = {
        {0, "At the sea"},
        {1, "In town" + Sjis("（") + "c2" + Sjis("，") + "c5" + Sjis("）")},
        {2, ""},
        {3, Sjis("（") + "c2" + Sjis("）")},
        {4, ""},
        {-1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        EXPECT_EQ(CEventInfo::CastLine(row.event), row.line);
    }
}

// The balloon stands centred on the point, 10 pixels inside the screen,
// above or below the point; its title, cast and further lines stack with
// a separator between each; an event the table lacks shows nothing.
TEST_F(EventInfoTest, TheBalloonStandsByItsPointInsideTheScreen) {
    struct Row {
        const char* name;
        int32_t event, ax, ay;
        bool above;
        int32_t left, top, height;
        std::array<int32_t, 3> separators;
    };
    // A line of text is 16 high: 10 + 16 for the title, 24 for each line
    // after it.
    const Row rows[] = {
        {"below the point", 0, 320, 100, false, 220, 100, 50, {5 + 16 + 4, -1, -1}},
        {"above the point", 0, 320, 300, true, 220, 250, 50, {25, -1, -1}},
        {"four texts", 1, 320, 100, false, 220, 100, 98, {25, 25 + 24, 25 + 48}},
        {"near the left edge and the top", 0, 5, 20, true, 10, 10, 50, {25, -1, -1}},
        {"near the right edge and the bottom", 0, 630, 470, false, 430, 420, 50, {25, -1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowEventInfo(row.event, row.ax, row.ay, row.above);
        CEventInfo* info = Info();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->number, row.event);
        EXPECT_EQ(info->priority, 105029);
        EXPECT_EQ(info->Left(), row.left);
        EXPECT_EQ(info->Right() - info->Left(), 200);
        EXPECT_EQ(info->Top(), row.top);
        EXPECT_EQ(info->Bottom() - info->Top(), row.height);
        EXPECT_EQ(info->Separators(), row.separators);
        ASSERT_TRUE(info->TextSurface());
        EXPECT_EQ(info->TextSurface()->GetHeight(), row.height);
    }
    Frames(40);
    ASSERT_TRUE(Info());
    EXPECT_EQ(Info()->state, 2);
    const CEventInfo& shown = *Info();
    EXPECT_EQ(Drawn(shown.Left() + 100, shown.Top() + 25), 0xFF000000 | static_cast<Pixel32>(UIColors[15]))
        << "the light line of the separator";
    EXPECT_EQ(Drawn(shown.Left() + 100, shown.Top() + 24), 0xFF000000u) << "in its dark groove";

    for (const int32_t event : {4, -1, INT32_MAX}) {
        ShowEventInfo(event, 320, 100, false);
        EXPECT_FALSE(Info()) << event;
    }
}

}  // namespace
