// The font chooser and the import list as the player meets them: real
// windows on a display of their own, driven with key strokes from outside,
// with screenshots of the X display kept in the build folder to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/font_choice.h"
#include "core/game_definition.h"
#include "core/inport_dialog.h"
#include "core/user_settings.h"
#include "platform/fake/fake_list_dialogs.h"
#include "platform/fake/x11_session.h"
#include "platform/font_catalog.h"
#include "platform/sdl_platform.h"
#include "platform/text_encoding.h"
#include "private_display.h"
#include "core/text_size_table.h"

namespace {

namespace fs = std::filesystem;
using platform::Utf8ToCp932;

constexpr unsigned long kKeyReturn = 0xFF0D, kKeyEscape = 0xFF1B, kKeyUp = 0xFF52, kKeyDown = 0xFF54;

bool WaitFor(const std::function<bool()>& ready, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
}

void Screenshot(const std::string& name) {
    const fs::path out = fs::path(VEMRA_BINARY_DIR) / name;
    std::system(("import -window root '" + out.string() + "' 2>/dev/null").c_str());
}

// The game data the font chooser reads, set for one test and put back.
class FontChoiceData {
public:
    FontChoiceData(std::vector<std::string> faces, const std::string& current)
        : faces_(g_fontNames), sizes_(TextSizeTable), defaultFace_(g_gameDef.DefaultFontName), settings_(g_userSettings) {
        g_fontNames = std::move(faces);
        TextSizeTable.assign(23, TextSizeRow{16, 16, 1, 8});
        TextSizeTable[3] = TextSizeRow{24, 24, 1, 8};
        g_gameDef.DefaultFontName = Utf8ToCp932("IPAゴシック");
        g_userSettings.SetFontName(current.data(), current.size());
    }
    ~FontChoiceData() {
        g_fontNames = faces_;
        TextSizeTable = sizes_;
        g_gameDef.DefaultFontName = defaultFace_;
        g_userSettings = settings_;
    }

private:
    std::vector<std::string> faces_;
    std::vector<TextSizeRow> sizes_;
    std::string defaultFace_;
    UserSettings settings_;
};

std::string FontSetting() { return g_userSettings.GetFontName().data(); }

// The button's entry takes the list size from row 3 of the text sizes and
// the list face from the definition, and says whether the face changed.
TEST(OpenFontDialog, DrawsTheListAtRowThreeAndSaysWhetherTheFaceChanged) {
    const std::vector<std::string> faces = {"A", "B", "C"};
    FontChoiceData data(faces, "B");
    platform::ScopedFakeListDialogs lists;
    lists->ChooseRow(1);
    EXPECT_FALSE(OpenFontDialog());
    lists->ChooseRow(2);
    EXPECT_TRUE(OpenFontDialog());
    EXPECT_EQ(FontSetting(), "C");
    lists->CancelList();
    EXPECT_FALSE(OpenFontDialog());
    EXPECT_EQ(FontSetting(), "C");
    ASSERT_EQ(lists->shown.size(), 3u);
    const platform::ListDialogRequest& request = lists->shown[0].request;
    EXPECT_EQ(request.preselected, 1);
    EXPECT_EQ(request.font.face, Utf8ToCp932("IPAゴシック"));
    EXPECT_EQ(request.font.height, 24);
    EXPECT_EQ(request.font.width, 12);
    EXPECT_EQ(request.rowFaces, faces);
}

class DialogsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        child_ = RunsOnPrivateDisplay();
        if (!child_) return;
        ASSERT_TRUE(platform::InstallSdlPlatform());
        ASSERT_FALSE(platform::IsUnattended());
        ASSERT_TRUE(x11_.Open());
        x11_.SetDesktopColour(0x4060A0);
    }
    void TearDown() override {
        if (child_) platform::ShutdownSdlPlatform();
    }

    std::optional<X11Session::TopWindow> Find(const std::string& utf8Name) {
        for (const X11Session::TopWindow& w : x11_.TopWindows()) {
            if (w.mapped && w.name == utf8Name) return w;
        }
        return std::nullopt;
    }
    // Waits for the window and lets it paint.
    std::optional<X11Session::TopWindow> Await(const std::string& utf8Name) {
        std::optional<X11Session::TopWindow> w;
        if (!WaitFor([&] { return (w = Find(utf8Name)).has_value(); })) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return w;
    }
    bool Gone(const std::string& utf8Name) {
        return WaitFor([&] { return !Find(utf8Name).has_value(); });
    }
    uint32_t Pixel(const X11Session::TopWindow& w, int32_t x, int32_t y) {
        uint32_t rgb = 0;
        EXPECT_TRUE(x11_.ReadPixel(w.id, x, y, rgb));
        return rgb;
    }

    bool child_ = false;
    X11Session x11_;
};

// Before any game window exists: the installed Japanese faces, each row in
// its own face, the current face selected; Up and Enter take the face
// above it, Escape takes none.
TEST_F(DialogsOnScreenTest, FontChooserShowsEachFaceInItselfAndTakesTheChosenOne) {
    if (!child_) return;
    std::vector<std::string> faces;
    for (const platform::FontFamily& f : platform::GetFontCatalog().ListFamilies()) {
        if (f.japanese && f.outline) faces.push_back(f.name);
    }
    ASSERT_GE(faces.size(), 2u) << "fonts-ipafont-gothic has two faces";
    FontChoiceData data(faces, faces[1]);
    const std::string caption = "フォント選択";

    std::optional<X11Session::TopWindow> shown;
    uint32_t firstRow = 0, selectedRow = 0;
    std::thread player([&] {
        shown = Await(caption);
        if (!shown) return;
        Screenshot("font_dialog.png");
        // Rows of 24 + 4 pixels below the list's top border at 12 + 1; left
        // of the text lies the row's background.
        firstRow = Pixel(*shown, 15, 13 + 4);
        selectedRow = Pixel(*shown, 15, 13 + 28 + 4);
        x11_.PressKey(shown->id, kKeyUp);
        x11_.PressKey(shown->id, kKeyReturn);
    });
    const bool changed = OpenFontDialog();
    player.join();
    ASSERT_TRUE(shown) << "no window called " << caption;
    EXPECT_EQ(firstRow, 0xFFFFFFu);
    EXPECT_EQ(selectedRow, 0x0078D7u);
    EXPECT_TRUE(changed);
    EXPECT_EQ(FontSetting(), faces[0]);
    EXPECT_TRUE(Gone(caption));

    std::thread escape([&] {
        if (std::optional<X11Session::TopWindow> w = Await(caption)) {
            x11_.PressKey(w->id, kKeyDown);
            x11_.PressKey(w->id, kKeyEscape);
        }
    });
    EXPECT_FALSE(OpenFontDialog());
    escape.join();
    EXPECT_EQ(FontSetting(), faces[0]);
}

// OK without a chosen game shows the box and keeps the list; after the box
// the arrows choose the second game.
TEST_F(DialogsOnScreenTest, ImportListAsksForAGameOnOkWithoutOne) {
    if (!child_) return;
    CInportDialog dialog;
    dialog.AddEntry(Utf8ToCp932("星の降る町"), "2024/05/06 07:08:09");
    dialog.AddEntry(Utf8ToCp932("夏のおわりの物語"), "2023/12/31 23:59:59");
    dialog.AddEntry("Another Game", "2021/02/03 04:05:06");
    const std::string caption = "設定ファイル選択";
    const std::string box = std::string(platform::kDefaultBoxCaptionUtf8);

    bool listShown = false, boxShown = false, listStayed = false;
    std::thread player([&] {
        std::optional<X11Session::TopWindow> list = Await(caption);
        if (!list) return;
        listShown = true;
        Screenshot("import_dialog.png");
        x11_.PressKey(list->id, kKeyReturn);
        std::optional<X11Session::TopWindow> message = Await(box);
        if (!message) return;
        boxShown = true;
        Screenshot("import_dialog_no_selection.png");
        x11_.PressKey(message->id, kKeyReturn);
        if (!Gone(box)) return;
        listStayed = Find(caption).has_value();
        x11_.PressKey(list->id, kKeyDown);
        x11_.PressKey(list->id, kKeyDown);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Screenshot("import_dialog_chosen.png");
        x11_.PressKey(list->id, kKeyReturn);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    player.join();
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(listStayed);
    EXPECT_TRUE(Gone(caption));
}

}  // namespace
