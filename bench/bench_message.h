#pragma once
#include <string>

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "text/glyph_cache.h"
#include "core/text_size_table.h"

// The benchmarks' message: three lines of 40 different characters, each
// ending in a stop, set in the installed Japanese face at 24 pixels with an
// outline and a shadow of two, as a message window shows it.
inline const char* const kBenchMessage =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い所"
    "でニャーニャー泣いていた事だけは記憶している。吾輩はここで始めて人間というものを見"
    "た。しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。猫";

// The glyph door and the settings the message is drawn under; `boxWidth`
// is the message window's text box. Returns the message in code page 932.
inline std::string SetUpBenchMessage(int32_t boxWidth) {
    platform::SetGlyphOutlines(&platform::SystemGlyphOutlines());
    TextSizeTable.assign(23, TextSizeRow{24, 24, 2, 8});
    g_gameDef.MessageTextBox = {0, 0, boxWidth, 0};
    g_gameDef.Kinsoku = 1;
    const std::string face = platform::Utf8ToCp932("ＭＳ ゴシック");
    g_userSettings.SetFontName(face.data(), face.size());
    g_settings[SettingId::FontOptions + 2] = 2;
    g_settings[SettingId::FontOptions + 3] = 2;
    g_settings[SettingId::TextSpeed] = 32;
    return platform::Utf8ToCp932(kBenchMessage);
}

inline void TearDownBenchMessage() {
    GetGlyphCache().Clear();
    platform::SetGlyphOutlines(nullptr);
}
