#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "core/record_schema.h"
#include "core/setting_id.h"

class CPack;

// A script entry point: the script file and the label to start at.
struct ScriptEntry {
    std::string Script;
    int32_t Label = 0;
};

// What makes the generic engine one particular game: the record "System.dat"
// of "Config.pac". Its stored image is 4632 bytes (81 strings, 591 int32);
// kGameDefinitionSchema says where each field lies in it. The layout groups
// belong to the windows, bars and menus that read them; a group whose values
// nobody has named yet keeps them as an array in stored order.
struct GameDefinition {
    static constexpr uint32_t kImageBytes = 4632;

    std::string Reserved0;
    std::string ClassName;  // window class; part of the two instance locks
    std::string Title;
    std::string Reserved84;
    std::string DiscVolumeLabel;  // volume searched for missing archives
    std::string MissingArchiveText;
    std::string UserFolderName;  // below the documents folder
    std::string PanicImage;
    std::string PanicTitle;
    int32_t RestartAtScriptEnd = 0;  // reload the start entry when the main script ends
    std::string Reserved256;
    int32_t ImportOffer = 0;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t CanvasWidth = 0;
    int32_t CanvasHeight = 0;
    std::array<int32_t, 16> WindowSizes{};  // eight {width, height}
    int32_t Reserved368 = 0;
    int32_t StandZoomCentreY = 0;
    int32_t StandRotateCentreY = 0;
    std::array<int32_t, 12> ViewPreset{};  // 99999 = keep the current value
    // 0 start, 1 exit, 2 settings-only start, 3 windows-hidden hook,
    // 4 windows-shown hook, 5 return to title, 6 scene replay, 7 event replay
    std::array<ScriptEntry, 8> ScriptEntries;
    std::array<std::string, 8> ExtraArchives;  // without ".pac"
    // Defaults of the settings, indexed by SettingId. Stored are 65 to 126,
    // 135 to 155 and 164 to 169; the others have defaults of their own.
    std::array<int32_t, SettingId::Count> DefaultSettings{};
    std::string DefaultFontName;
    std::array<std::string, 4> DefaultKeyNames;  // keys of buttons A to D
    std::array<int32_t, 4> DefaultPadButtons{};  // of joypad buttons 0 to 3
    std::array<std::string, 7> HotKeyNames;      // settings 156 to 162
    std::array<std::string, 22> TableNames;      // by DefinitionTableId
    std::string SystemSprite;
    std::array<std::string, 10> GallerySprites;
    std::string FacePrefix;
    int32_t Kinsoku = 0;
    int32_t BracketIndent = 0;
    int32_t MascotSlotCount = 0;
    // back and frame cells of the normal and the alternate set, message-line cell, x, y
    std::array<int32_t, 7> MessageWindowLayout{};
    std::array<int32_t, 4> MessageTextBox{};  // text x, y, width, ruby reserve
    // name-window cells of the two sets; x, y with a face; x, y without
    std::array<int32_t, 6> NameWindowLayout{};
    // The mode icon's rows: page-wait mark, read mark, click-wait icon of an
    // unread and of a read line; the click-wait icon's x and y and the read
    // mark's x and y inside the message window.
    std::array<int32_t, 8> ModeIconLayout{};
    std::array<int32_t, 3> FaceOffset{};     // frame cell, x (< 0: no face window), y
    std::array<int32_t, 3> MascotArea{};     // left limit, right limit, y offset
    std::array<int32_t, 1> MessageWindowExtra{};
    std::array<std::string, 2> NameDecoration;  // before and after the speaker's name
    // name-text x, y, centring with a face; the same without
    std::array<int32_t, 6> NameTextLayout{};
    int32_t NameWindowOnTop = 0;
    int32_t NameInAltFrame = 0;
    std::array<int32_t, 1> NameWindowExtra{};
    // The time gauges: x, y, the frame row and the bar row.
    std::array<int32_t, 4> VoiceGaugeLayout{};
    std::array<int32_t, 4> AutoGaugeLayout{};
    std::array<int32_t, 12> CheckWindowLayout{};
    std::array<int32_t, 3> MessageBoxLayout{};
    std::array<std::string, 2> BacklogNameDecoration;
    std::array<int32_t, 22> BacklogLayout{};
    std::array<int32_t, 4> ScrollBarRows{};  // track, thumb top, middle, bottom
    int32_t EdgeBandSize = 0;
    int32_t ScrollThumbMinHeight = 0;
    // {row, x} of the control, auto, skip, system and sound bars, then the
    // rows of the save bar, the quick-config bar and the save/load and
    // config tab bars
    std::array<int32_t, 14> BarLayout{};
    std::array<int32_t, 4> GalleryBarLayout{};  // {row, x} of the gallery tab bar and the slideshow bar
    std::array<int32_t, 1> BarLayoutExtra{};
    // The frame rows of the four config pages; the build of the system
    // buttons stacks the pages by the heights of the first three.
    std::array<int32_t, 4> ConfigFrameRows{};
    int32_t ListAreaBottom = 0;
    std::array<int32_t, 38> SaveMenuLayout{};
    int32_t SaveSlotCount = 0;
    std::array<int32_t, 4> ThumbnailSize{};  // small width, height; large width, height
    int32_t SaveTextLength = 0;
    int32_t EventInfoWidth = 0;
    std::array<std::string, 5> PreviewTexts;  // config-menu text samples
    std::array<int32_t, 8> TitleBarRows{};
    std::array<int32_t, 6> ChoiceRows{};
    int32_t ChoicePitch = 0;
    int32_t ChoiceMinWidth = 0;
    int32_t LoadingRow = 0;
    std::array<int32_t, 4> CursorRows{};
    std::array<int32_t, 10> MenuLayoutExtra{};
    // The gallery layout, GalleryLayout in stored order.
    std::array<int32_t, 4> GalleryBackgrounds{};  // CG numbers behind the four lists
    std::array<int32_t, 6> GalleryCellRows{};
    std::array<int32_t, 2> CharaArrowRows{};
    // per list mode {columns, rows, x, y, step x, step y}
    std::array<std::array<int32_t, 6>, 4> GalleryGrids{};
    std::array<std::array<int32_t, 2>, 4> PlayListBadgeOffsets{};  // per list mode {dx, dy}
    int32_t PlayListBadgeRow = 0;
    std::array<int32_t, 10> PlayListDigitRows{};
    // seven rows of {label x, label y, left arrow x, y, right arrow x, y}
    std::array<std::array<int32_t, 6>, 7> CharaRows{};
    std::array<std::array<int32_t, 3>, 21> UIColorTriples{};  // {red, green, blue}
    std::array<int32_t, 4> MessageTextMetrics{};
    std::array<int32_t, 4> Reserved4256{};
    std::array<int32_t, 2> FontDialogValues{};
    std::array<int32_t, 14> Reserved4280{};
    std::array<int32_t, 3> RubyGlyph{};  // width, height, pitch
    // top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right
    std::array<int32_t, 9> HelpChipFrameRows{};
    std::array<int32_t, 52> MessageValues{};
    // message text, script objects and visuals, stands, faces, music,
    // sound effects and loop voices, voices
    std::array<int32_t, 7> KindValues{};
    int32_t Reserved4620 = 0;
    int32_t VoiceSwitchCount = 0;
    int32_t RevealCheckCount = 0;
};

extern const RecordSchema kGameDefinitionSchema;

extern GameDefinition g_gameDef;

// The 21 interface text colours 0x00RRGGBB, packed from UIColorTriples.
extern std::array<int32_t, 21> UIColors;

// A run of CharImageTable rows of one group that a character refers to.
struct CharImageGroup {
    int32_t character = 0;
    int32_t first = 0;
    int32_t last = 0;
};
extern std::vector<CharImageGroup> CharImageGroups;

// "System.dat" or another record name, from a private index over
// "Config.pac" and the extra archives; then the tables, the player's vectors
// and the system buttons. False when "Config.pac" cannot be opened, the
// system-button build refuses the tables or memory runs out. A reload while
// the game runs passes the animation heights of the loaded system sprite
// sheet, which stack the config pages (BuildSystemButtons); the start has
// none.
bool LoadGameDefinition(std::string_view recordName, std::span<const int32_t> systemSpriteAnimationHeights = {});
// The same load for a switch to another record while the game runs, taken
// only whole: when the record is not there, "Config.pac" cannot be opened,
// the tables are refused or memory runs out, the definition, its tables and
// what is derived from them stay as they were, and the result is false.
bool SwitchGameDefinition(std::string_view recordName, std::span<const int32_t> systemSpriteAnimationHeights);

// The record from `index` into `definition`. False when the entry is missing
// or its columns do not fit the record; `definition` is then unchanged.
bool LoadDefinitionRecord(CPack* index, std::string_view recordName, GameDefinition& definition);

// The derived data of the tables.
void PackUIColors();
void BuildCharImageGroups();
