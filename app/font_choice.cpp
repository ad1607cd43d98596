#include "app/font_choice.h"

#include "core/font_dialog.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "core/text_size_table.h"

namespace {

// The text-size row whose glyphs the list is drawn at.
constexpr int32_t kFontListSizeRow = 3;

}  // namespace

bool OpenFontDialog() {
    const TextSizeRow size = TextSizeAt(kFontListSizeRow);
    const auto before = g_userSettings.GetFontName();
    const CFontDialog dialog(g_fontNames, g_gameDef.DefaultFontName, size.charHeight, size.charWidth / 2);
    dialog.DoModal();
    return g_userSettings.GetFontName() != before;
}
