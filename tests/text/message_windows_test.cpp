// The message, name and face windows and the lines under the text: their
// fades at the player's window fade speed, their places in the drawing
// order, the frame's input they drop when hidden, the alternate frame, the
// mascots standing on the window, and a face whose picture is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/skip_level.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/pack.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/anime_manager.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "scene/spm_file.h"
#include "script/game_state.h"
#include "support/scoped_temp_folder.h"
#include "sysui/overlays/mascot.h"
#include "sysui/sysui_globals.h"
#include "text/face.h"
#include "text/message_handles.h"
#include "text/message_line.h"
#include "text/message_window.h"
#include "text/name_window.h"
#include "text/string_object.h"
#include "text/text_globals.h"
#include "text/text_kind.h"
#include "core/text_size_table.h"

namespace {

constexpr Pixel32 kRed = 0xFFC00000, kGreen = 0xFF00C000, kBlue = 0xFF0000C0, kWhite = 0xFFFFFFFF,
                  kGrey = 0xFF808080, kYellow = 0xFFC0C000, kCyan = 0xFF00C0C0, kFace = 0xFFC000C0;

// A system sheet of eight 8 x 8 cells, one colour each, one row per cell:
// 0 and 1 the message window's back and frame, 2 and 3 their alternate
// pair, 4 the line under the text, 5 and 6 the name window's back and its
// alternate. The frames cover only the cell's left half, so a pixel on the
// right shows the back alone. The message window stands at (10, 10), the
// name window at (40, 40) beside a face and at (60, 40) without; the face
// 16 right and 15 down from the message window.
class MessageWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDefinition_ = g_gameDef;
        savedSettings_ = g_settings;
        const Pixel32 colours[] = {kRed, kGreen, kBlue, kWhite, kGrey, kYellow, kCyan};
        SpmContent sheet;
        for (size_t i = 0; i < std::size(colours); ++i) {
            const std::string name = "cell" + std::to_string(i) + ".png";
            SavePicture(name, 8, 8, colours[i]);
            sheet.imageNames.push_back(name);
            SpmPattern& p = sheet.patterns.emplace_back();
            p.head.width = p.head.height = 8;
            SpmPart& part = p.parts.emplace_back();
            part.image = static_cast<int32_t>(i);
            const bool frame = i == 1 || i == 3;
            part.dstRight = part.srcRight = frame ? 4 : 8;
            part.dstBottom = part.srcBottom = 8;
            part.alpha = 256;
            p.head.partCount = 1;
            SpmAnimation& row = sheet.animations.emplace_back();
            row.name = "cell";
            row.frames.push_back(SpmFrame{1, {static_cast<int32_t>(i)}});
        }
        const std::vector<uint8_t> bytes = WriteSpm(sheet);
        folder_.WriteFile("sheet.spm", std::string(bytes.begin(), bytes.end()));
        SavePicture("F_a.png", 6, 6, kFace);
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath()));
        g_pPack = &pack_;
        g_pSurfaceManager = &surfaces_;
        g_pAnimeManager = new CAnimeManager();
        g_pObjectManager = new CObjectManager();
        g_systemSprite = GetAnime("sheet.spm");
        ASSERT_TRUE(g_systemSprite);

        g_gameDef.MessageWindowLayout = {0, 1, 2, 3, 4, 10, 10};
        g_gameDef.NameWindowLayout = {5, 6, 40, 40, 60, 40};
        g_gameDef.MessageTextBox = {4, 4, 50, 0};
        g_gameDef.FaceOffset = {-1, 16, 15};
        g_gameDef.FacePrefix = "F_";
        g_gameDef.MascotArea = {-5, 20, 30};
        g_gameDef.NameWindowOnTop = 0;
        g_gameDef.NameInAltFrame = 0;
        CharImageTable.assign(3, CharImageDef{});
        CharImageTable[0].faceName = "a.png";
        CharImageTable[1].faceName = "missing.png";
        g_settings[SettingId::WindowFadeSpeed] = 32;
        g_settings[SettingId::WindowOpacity] = 32;
        g_settings[SettingId::AltWindowFrame] = 0;
        g_settings[SettingId::MessageLines] = 1;
        g_settings[SettingId::AutoVoiceHidesWindows] = 0;
        g_gameState.FaceHidden = 0;
        g_inputState = InputState{};
        screen_.Create(100, 100, SurfaceKind::Texture);
    }
    void TearDown() override {
        g_pObjectManager->KillAll();
        g_pObjectManager->DeleteKilled();
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        ResetTextGlobals();
        ResetSysuiGlobals();
        ResetAppGlobals();  // the system sprite sheet, before its cache goes
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pSurfaceManager = nullptr;
        g_pPack = nullptr;
        CharImageTable.clear();
        TextSizeTable.clear();
        g_inputState = InputState{};
        g_gameDef = savedDefinition_;
        g_settings = savedSettings_;
    }

    void SavePicture(const std::string& name, int32_t w, int32_t h, Pixel32 colour) {
        CMemorySurface s;
        ASSERT_TRUE(s.Create(w, h, SurfaceKind::Texture));
        s.Clear(colour);
        ASSERT_TRUE(s.SavePNG(folder_.EnginePath() + "\\" + name, true));
    }
    template <class T>
    T* Add(T* object) {
        return static_cast<T*>(g_pObjectManager->Add(object));
    }
    CMessageWindow* OpenWindow(int32_t alternate) {
        auto* w = Add(new CMessageWindow(alternate));
        g_messageHandles.window = w;
        return w;
    }
    // Updates until the object is shown (state 2), at most 100 frames.
    static int FramesUntilShown(CObject& o) {
        int n = 0;
        while (o.state != 2 && n < 100) {
            o.Update();
            ++n;
        }
        return n;
    }
    // The colour drawn there over black (the screen keeps no alpha).
    Pixel32 DrawnAt(CObject& o, int32_t px, int32_t py) {
        screen_.Clear(0xFF000000);
        o.Draw(screen_, 0, 0);
        return screen_.GetPixel(px, py) | 0xFF000000;
    }

    ScopedTempFolder folder_;
    CPack pack_;
    CMemorySurfaceManager surfaces_{16 << 20};
    CMemorySurface screen_;
    GameDefinition savedDefinition_;
    std::array<int32_t, SettingId::Count> savedSettings_{};
};

TEST_F(MessageWindowsTest, EachWindowFadesInOverItsShareOfTheWindowFadeSpeed) {
    // Windows take max(1, 32 - s) frames, lines half of that and faces a
    // quarter, each at least one frame; skipping shows them at once.
    struct Row {
        int32_t speed;
        int window, line, face;
    } rows[] = {{0, 32, 16, 8}, {16, 16, 8, 4}, {28, 4, 2, 1}, {30, 2, 1, 1}, {31, 1, 1, 1}, {32, 1, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        g_settings[SettingId::WindowFadeSpeed] = row.speed;
        CMessageWindow* window = OpenWindow(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->state, 3);
        CNameWindow name(1);
        CMessageLine line(30);
        CFace face(0);
        EXPECT_EQ(FramesUntilShown(*window), row.window);
        EXPECT_EQ(FramesUntilShown(name), row.window);
        EXPECT_EQ(FramesUntilShown(line), row.line);
        EXPECT_EQ(FramesUntilShown(face), row.face);
        window->Kill();
        g_pObjectManager->DeleteKilled();
    }
    SkipLevel = 1;
    g_settings[SettingId::WindowFadeSpeed] = 0;
    CMessageWindow* window = OpenWindow(0);
    CNameWindow name(1);
    CMessageLine line(30);
    CFace face(0);
    for (const CObject* o : {static_cast<CObject*>(window), static_cast<CObject*>(&name),
                             static_cast<CObject*>(&line), static_cast<CObject*>(&face)}) {
        EXPECT_EQ(o->state, 2);
    }
}

TEST_F(MessageWindowsTest, TheBackTakesThePlayersOpacityAndBothFadeAlike) {
    g_settings[SettingId::WindowFadeSpeed] = 16;  // 16 frames
    CMessageWindow* window = OpenWindow(0);
    for (int frame = 0; frame < 8; ++frame) window->Update();
    // Half way: the back (right half) at 128 of 256, the frame over it too.
    EXPECT_EQ(DrawnAt(*window, 16, 11), 0xFF600000u);
    EXPECT_EQ(DrawnAt(*window, 11, 11), 0xFF306000u);
    for (int frame = 0; frame < 8; ++frame) window->Update();
    EXPECT_EQ(window->state, 2);
    EXPECT_EQ(DrawnAt(*window, 16, 11), kRed);
    EXPECT_EQ(DrawnAt(*window, 11, 11), kGreen);
    // The player's opacity lowers the back only.
    g_settings[SettingId::WindowOpacity] = 16;
    EXPECT_EQ(DrawnAt(*window, 16, 11), 0xFF600000u);
    EXPECT_EQ(DrawnAt(*window, 11, 11), kGreen);
    EXPECT_EQ(DrawnAt(*window, 18, 11), 0xFF000000u) << "nothing beyond the cell";
}

TEST_F(MessageWindowsTest, PlacesInTheDrawingOrder) {
    TextSizeTable.assign(23, TextSizeRow{20, 20, 4, 6});
    struct Row {
        int32_t onTop;
        int32_t name, nameText;
    } rows[] = {{0, 103006, 103007}, {1, 103014, 103015}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.onTop);
        g_gameDef.NameWindowOnTop = row.onTop;
        CMessageWindow window(0);
        CNameWindow name(1);
        CMessageLine line(30);
        CFace face(0);
        CString page(TextKind::Message, "", 0, 0, 50, 0xFFFFFF, -1, nullptr);
        CString nameText(TextKind::Name, "", 0, 0, 50, 0xFFFFFF, -1, nullptr);
        // From the back: the name window, its text, the message window, the
        // face, the lines, the page; a name on top goes over them all.
        EXPECT_EQ(name.priority, row.name);
        EXPECT_EQ(nameText.priority, row.nameText);
        EXPECT_EQ(window.priority, 103008);
        EXPECT_EQ(face.priority, 103011);
        EXPECT_EQ(line.priority, 103012);
        EXPECT_EQ(page.priority, 103013);
        for (const CObject* o : {static_cast<CObject*>(&window), static_cast<CObject*>(&name),
                                 static_cast<CObject*>(&line), static_cast<CObject*>(&face),
                                 static_cast<CObject*>(&page), static_cast<CObject*>(&nameText)}) {
            EXPECT_EQ(o->layer, ObjectLayer::Message);
        }
    }
}

TEST_F(MessageWindowsTest, HidingDropsTheInputOfThatFrameOnlyWhenItStartsToHide) {
    CMessageWindow* window = OpenWindow(0);
    FramesUntilShown(*window);
    window->Hide();
    EXPECT_EQ(window->state, 9);
    EXPECT_EQ(g_inputState.clearInputRequest, 1) << "the click that hides does not advance the page";
    // Already hiding: nothing, and no input is dropped.
    g_inputState.clearInputRequest = 0;
    window->Hide();
    EXPECT_EQ(g_inputState.clearInputRequest, 0);
    EXPECT_EQ(window->state, 9);
    window->Update();
    EXPECT_EQ(window->state, 8);
    window->Show();
    EXPECT_EQ(window->state, 3);
    EXPECT_EQ(g_inputState.clearInputRequest, 0) << "showing drops nothing";
}

TEST_F(MessageWindowsTest, TheAlternateFrameFollowsTheSettingFromFrameToFrame) {
    TextSizeTable.assign(23, TextSizeRow{20, 20, 4, 6});
    g_settings[SettingId::AltWindowFrame] = 1;
    CMessageWindow* window = OpenWindow(1);
    CNameWindow name(1);
    FramesUntilShown(*window);
    FramesUntilShown(name);
    EXPECT_EQ(DrawnAt(*window, 16, 11), kBlue);
    EXPECT_EQ(DrawnAt(*window, 11, 11), kWhite);
    // The name window follows the message window's frame and is not drawn
    // in the alternate one, nor is the name text made then.
    EXPECT_EQ(name.GetNumber(), 1);
    EXPECT_EQ(DrawnAt(name, 61, 41), 0xFF000000u);
    CString hiddenName(TextKind::Name, "a", 0, 0, 50, 0xFFFFFF, -1, nullptr);
    EXPECT_TRUE(hiddenName.GetLayout().hidden);
    g_gameDef.NameInAltFrame = 1;
    EXPECT_EQ(DrawnAt(name, 61, 41), kCyan);
    CString shownName(TextKind::Name, "a", 0, 0, 50, 0xFFFFFF, -1, nullptr);
    EXPECT_FALSE(shownName.GetLayout().hidden);
    g_gameDef.NameInAltFrame = 0;

    // The player switches the alternate frame off: the next frame draws the
    // normal cells, and the name window shows again.
    g_settings[SettingId::AltWindowFrame] = 0;
    window->Update();
    name.Update();
    EXPECT_EQ(DrawnAt(*window, 16, 11), kRed);
    EXPECT_EQ(DrawnAt(*window, 11, 11), kGreen);
    EXPECT_EQ(DrawnAt(name, 61, 41), kYellow);

    // A window opened without the flag never takes the alternate cells.
    g_settings[SettingId::AltWindowFrame] = 1;
    CMessageWindow plain(0);
    FramesUntilShown(plain);
    EXPECT_EQ(DrawnAt(plain, 16, 11), kRed);
}

TEST_F(MessageWindowsTest, MascotsStandOnTheNormalWindowWithinItsLimits) {
    // Limits: window x - 5 to window x + 20 + width (8); y: window y + 30.
    struct Row {
        int32_t alternate;
        int32_t x, y;
        int32_t placedX, placedY;
    } rows[] = {
        {0, 200, 0, 10 + 20 + 8, 40},
        {0, -50, 0, 10 - 5, 40},
        {0, 12, 7, 12, 40},
        {1, 200, 0, 200, 0},  // the alternate window leaves them where they are
    };
    g_settings[SettingId::AltWindowFrame] = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        auto* mascot = Add(new CMascot(0));
        mascot->SetPos(row.x, row.y);
        MascotHandles[0] = mascot;
        CMessageWindow window(row.alternate);
        EXPECT_EQ(mascot->x, row.placedX);
        EXPECT_EQ(mascot->y, row.placedY);
        mascot->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(MessageWindowsTest, AFaceStandsBesideTheWindowAndOneWithoutPictureIsNeverShown) {
    OpenWindow(0);
    auto* face = Add(new CFace(0));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->x, 10 + 16);
    EXPECT_EQ(face->y, 10 + 15);
    EXPECT_EQ(face->GetNumber(), 0);
    FramesUntilShown(*face);
    EXPECT_EQ(DrawnAt(*face, 28, 27), kFace);
    // Hidden faces draw nothing and go at once.
    g_gameState.FaceHidden = 1;
    EXPECT_EQ(DrawnAt(*face, 28, 27), 0xFF000000u);
    face->Close();
    EXPECT_TRUE(face->IsDead());
    g_gameState.FaceHidden = 0;

    // A missing picture file, an entry without a face and one outside the
    // table: no face is left, and the game goes on without one.
    for (int32_t picture : {1, 2, 9, -1}) {
        SCOPED_TRACE(picture);
        CObjectHandle handle(Add(new CFace(picture)));
        EXPECT_FALSE(handle);
        g_pObjectManager->DeleteKilled();
    }
}

}  // namespace
