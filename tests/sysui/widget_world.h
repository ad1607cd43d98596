#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "scene/spm_file.h"
#include "support/scoped_temp_folder.h"
#include "sysui_world.h"

// The small world of the widget and bar tests: SysuiWorld with an object
// manager, a surface cache, a 100 x 80 screen whose list area is y 10 to 70,
// and a system sprite sheet of flat colours, one row per pattern:
//
//   row 0  normal    8 x 8   red         row 5  thumb top      4 x 2   magenta
//   row 1  off       8 x 8   green       row 6  thumb middle   4 x 3   cyan
//   row 2  focused   8 x 8   blue        row 7  thumb bottom   4 x 2   orange
//   row 3  knob      4 x 8   white,      row 8  a middle piece without height
//                            centred     row 9  track          4 x 60  grey,
//   row 4  bar      40 x 10  grey                       from the list top
//   row 10 normal, then off: two frames of two ticks
//   row 11 dark grey 8 x 8 (a glow adds to it)
class WidgetWorld : public SysuiWorld {
protected:
    static constexpr Pixel32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                             kGrey = 0xFF808080, kMagenta = 0xFFFF00FF, kCyan = 0xFF00FFFF, kOrange = 0xFFFF8000,
                             kDark = 0xFF404040, kBack = 0xFF000000;
    static constexpr int32_t kNormalRow = 0, kOffRow = 1, kFocusedRow = 2, kKnobRow = 3, kBarRow = 4,
                             kThumbTopRow = 5, kThumbMiddleRow = 6, kThumbBottomRow = 7, kFlatMiddleRow = 8,
                             kTrackRow = 9, kAnimatedRow = 10, kDarkRow = 11;
    static constexpr int32_t kListTop = 10, kListBottom = 70;

    void SetUp() override {
        SysuiWorld::SetUp();
        BuildMathTables();
        savedDefinition_ = g_gameDef;
        savedSettings_ = g_userSettings;
        g_gameDef.ScreenWidth = 100;
        g_gameDef.ScreenHeight = 80;
        g_gameDef.EdgeBandSize = 4;
        g_gameDef.ListAreaBottom = kListBottom;
        g_gameDef.ScrollThumbMinHeight = 3;
        g_gameDef.UIColorTriples[0] = {255, 255, 255};
        g_gameDef.ScrollBarRows = {kTrackRow, kThumbTopRow, kThumbMiddleRow, kThumbBottomRow};
        SystemButtonTable[SystemButtonId::SaveSlot].y = kListTop;
        g_settings[SettingId::MenuFadeSpeed] = 16;  // 8 frames for every fade
        g_pSurfaceManager = &cache_;
        g_pObjectManager = new CObjectManager();
        MakeSheet();
        target_ = std::make_unique<CMemorySurface>();
        ASSERT_TRUE(target_->Create(100, 80, SurfaceKind::Texture));
        target_->Clear(kBack);
    }

    void TearDown() override {
        g_pObjectManager->KillAll();
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        g_pSurfaceManager = nullptr;
        g_gameDef = savedDefinition_;
        g_userSettings = savedSettings_;
        SysuiWorld::TearDown();
    }

    // The table row of an id: its kind and what it shows.
    SystemButtonDef& Row(int32_t id, int32_t kind, int32_t normal, int32_t off = -1, int32_t focused = -1) {
        SystemButtonDef& def = SystemButtonTable[static_cast<size_t>(id)];
        def.kind = kind;
        def.cellNormal = normal;
        def.cellOff = off;
        def.cellFocused = focused;
        return def;
    }

    // A committed object, as the manager runs them.
    template <class T>
    T* Added(T* object) {
        g_pObjectManager->Add(object);
        g_pObjectManager->CommitNew();
        return object;
    }
    template <class T>
    T* AddedChild(CObject* parent, T* object) {
        g_pObjectManager->AddChild(parent, object);
        g_pObjectManager->CommitNew();
        return object;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    Pixel32 At(int32_t x, int32_t y) { return target_->GetPixel(x, y); }

    ScopedTempFolder folder_;
    CMemorySurfaceManager cache_{1 << 20};
    std::unique_ptr<CMemorySurface> target_;

private:
    void MakeSheet() {
        CMemorySurface picture;
        ASSERT_TRUE(picture.Create(64, 64, SurfaceKind::Texture));
        picture.Clear(Pixel32{0});
        const auto block = [&](int32_t left, int32_t top, int32_t w, int32_t h, Pixel32 colour) {
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) picture.SetPixel(left + x, top + y, colour);
        };
        block(0, 0, 8, 8, kRed);
        block(8, 0, 8, 8, kGreen);
        block(16, 0, 8, 8, kBlue);
        block(24, 0, 4, 8, kWhite);
        block(0, 8, 40, 10, kGrey);
        block(40, 0, 4, 2, kMagenta);
        block(44, 0, 4, 3, kCyan);
        block(48, 0, 4, 2, kOrange);
        block(56, 0, 4, 60, kGrey);
        block(28, 0, 8, 8, kDark);
        ASSERT_TRUE(picture.SavePNG(folder_.EnginePath() + "\\sheet.png", true));

        SpmContent c;
        c.imageNames = {"sheet.png"};
        const auto pattern = [&](int32_t w, int32_t h, Rect dst, Rect src) {
            SpmPattern& p = c.patterns.emplace_back();
            p.head.width = w;
            p.head.height = h;
            p.head.hitLeft = dst.left;
            p.head.hitTop = dst.top;
            p.head.hitRight = dst.right;
            p.head.hitBottom = dst.bottom;
            SpmPart part;
            part.image = 0;
            part.dstLeft = dst.left, part.dstTop = dst.top, part.dstRight = dst.right, part.dstBottom = dst.bottom;
            part.srcLeft = src.left, part.srcTop = src.top, part.srcRight = src.right, part.srcBottom = src.bottom;
            part.alpha = 256;
            if (w > 0 && h > 0) p.parts.push_back(part);
        };
        pattern(8, 8, {0, 0, 8, 8}, {0, 0, 8, 8});
        pattern(8, 8, {0, 0, 8, 8}, {8, 0, 16, 8});
        pattern(8, 8, {0, 0, 8, 8}, {16, 0, 24, 8});
        pattern(4, 8, {-2, -4, 2, 4}, {24, 0, 28, 8});
        pattern(40, 10, {0, 0, 40, 10}, {0, 8, 40, 18});
        pattern(4, 2, {0, 0, 4, 2}, {40, 0, 44, 2});
        pattern(4, 3, {0, 0, 4, 3}, {44, 0, 48, 3});
        pattern(4, 2, {0, 0, 4, 2}, {48, 0, 52, 2});
        pattern(4, 0, {0, 0, 4, 0}, {44, 0, 48, 0});
        pattern(4, 60, {0, kListTop, 4, kListTop + 60}, {56, 0, 60, 60});
        pattern(8, 8, {0, 0, 8, 8}, {28, 0, 36, 8});
        for (int32_t p = 0; p < 10; ++p) {
            SpmAnimation& row = c.animations.emplace_back();
            row.frames.push_back(SpmFrame{0, {p}});
        }
        SpmAnimation& animated = c.animations.emplace_back();
        animated.frames.push_back(SpmFrame{1, {0}});
        animated.frames.push_back(SpmFrame{1, {1}});
        SpmAnimation& dark = c.animations.emplace_back();
        dark.frames.push_back(SpmFrame{0, {10}});
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder_.WriteFile("sheet.spm", std::string(bytes.begin(), bytes.end()));
        auto sheet = std::make_shared<CAnime>();
        ASSERT_TRUE(sheet->Load(&cache_, nullptr, folder_.EnginePath() + "\\sheet.spm"));
        g_systemSprite = sheet;
    }

    GameDefinition savedDefinition_;
    UserSettings savedSettings_;
};

// A plain owner for buttons: where it stands and how far it has faded in.
class COwner : public CObject {
public:
    COwner(int32_t px, int32_t py, int32_t a) {
        x = px;
        y = py;
        alpha = a;
        state = 2;
    }
};
