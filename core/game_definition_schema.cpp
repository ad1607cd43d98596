#include "core/game_definition.h"

namespace {

using D = GameDefinition;

// Where every field of the game definition lies in the stored image. Groups
// that the format gives only as a block of layout values take the place
// chosen for them here, once; the tools read and write through this table
// too.
constexpr RecordField kFields[] = {
    Field<&D::Reserved0>("Reserved0", 0),
    Field<&D::ClassName>("ClassName", 28),
    Field<&D::Title>("Title", 56),
    Field<&D::Reserved84>("Reserved84", 84),
    Field<&D::DiscVolumeLabel>("DiscVolumeLabel", 112),
    Field<&D::MissingArchiveText>("MissingArchiveText", 140),
    Field<&D::UserFolderName>("UserFolderName", 168),
    Field<&D::PanicImage>("PanicImage", 196),
    Field<&D::PanicTitle>("PanicTitle", 224),
    Field<&D::RestartAtScriptEnd>("RestartAtScriptEnd", 252),
    Field<&D::Reserved256>("Reserved256", 256),
    Field<&D::ImportOffer>("ImportOffer", 284),
    Field<&D::ScreenWidth>("ScreenWidth", 288),
    Field<&D::ScreenHeight>("ScreenHeight", 292),
    Field<&D::CanvasWidth>("CanvasWidth", 296),
    Field<&D::CanvasHeight>("CanvasHeight", 300),
    Field<&D::WindowSizes>("WindowSizes", 304),
    Field<&D::Reserved368>("Reserved368", 368),
    Field<&D::StandZoomCentreY>("StandZoomCentreY", 372),
    Field<&D::StandRotateCentreY>("StandRotateCentreY", 376),
    Field<&D::ViewPreset>("ViewPreset", 380),
    PairField<&D::ScriptEntries, &ScriptEntry::Script, &ScriptEntry::Label>("ScriptEntries", 428, 28, 32),
    Field<&D::ExtraArchives>("ExtraArchives", 684),
    FieldRuns<&D::DefaultSettings>("DefaultSettings", {{SettingId::ScreenMode, 42, 908, 4},
                                                        {SettingId::AutoSaveTrigger, 3, 1076, 4},
                                                        {SettingId::TextSpeed, 17, 1088, 4},
                                                        {SettingId::FontOptions, 21, 1184, 4},
                                                        {SettingId::InputAction, 6, 1592, 4}}),
    Field<&D::DefaultFontName>("DefaultFontName", 1156),
    Field<&D::DefaultKeyNames>("DefaultKeyNames", 1268),
    Field<&D::DefaultPadButtons>("DefaultPadButtons", 1380),
    Field<&D::HotKeyNames>("HotKeyNames", 1396),
    Field<&D::TableNames>("TableNames", 1616),
    Field<&D::SystemSprite>("SystemSprite", 2232),
    Field<&D::GallerySprites>("GallerySprites", 2260),
    Field<&D::FacePrefix>("FacePrefix", 2540),
    Field<&D::Kinsoku>("Kinsoku", 2568),
    Field<&D::BracketIndent>("BracketIndent", 2572),
    Field<&D::MascotSlotCount>("MascotSlotCount", 2576),
    Field<&D::MessageWindowLayout>("MessageWindowLayout", 2580),
    Field<&D::MessageTextBox>("MessageTextBox", 2608),
    // The block at 2624 holds the name window's layout, then the mode icon's
    // two marks; the values of the message display at 2776 hold the rest of
    // the mode icon: its click-wait rows and where it and the read mark stand.
    Field<&D::NameWindowLayout>("NameWindowLayout", 2624),
    FieldRuns<&D::ModeIconLayout>("ModeIconLayout", {{0, 2, 2648, 4}, {2, 6, 2776, 4}}),
    Field<&D::FaceOffset>("FaceOffset", 2656),
    // The block at 2668: the mascots move along the message window.
    Field<&D::MascotArea>("MascotArea", 2668),
    Field<&D::MessageWindowExtra>("MessageWindowExtra", 2680),
    Field<&D::NameDecoration>("NameDecoration", 2684),
    // The block at 2740: the name text inside the name window, then where
    // that window stands.
    Field<&D::NameTextLayout>("NameTextLayout", 2740),
    Field<&D::NameWindowOnTop>("NameWindowOnTop", 2764),
    Field<&D::NameInAltFrame>("NameInAltFrame", 2768),
    Field<&D::NameWindowExtra>("NameWindowExtra", 2772),
    // The time gauges: the voice gauge, then the auto gauge.
    Field<&D::VoiceGaugeLayout>("VoiceGaugeLayout", 2800),
    Field<&D::AutoGaugeLayout>("AutoGaugeLayout", 2816),
    Field<&D::CheckWindowLayout>("CheckWindowLayout", 2832),
    Field<&D::MessageBoxLayout>("MessageBoxLayout", 2880),
    Field<&D::BacklogNameDecoration>("BacklogNameDecoration", 2892),
    Field<&D::BacklogLayout>("BacklogLayout", 2948),
    // The block of the system bars at 3036.
    Field<&D::ScrollBarRows>("ScrollBarRows", 3036),
    Field<&D::EdgeBandSize>("EdgeBandSize", 3052),
    Field<&D::ScrollThumbMinHeight>("ScrollThumbMinHeight", 3056),
    Field<&D::BarLayout>("BarLayout", 3060),
    Field<&D::GalleryBarLayout>("GalleryBarLayout", 3116),
    Field<&D::BarLayoutExtra>("BarLayoutExtra", 3132),
    // The save-list, config-menu and save-information block at 3136, whose
    // named values have fixed places; the first three config page rows are
    // the three values of the system-button build at 3464.
    FieldRuns<&D::ConfigFrameRows>("ConfigFrameRows", {{0, 3, 3464, 4}, {3, 1, 3136, 4}}),
    Field<&D::ListAreaBottom>("ListAreaBottom", 3140),
    FieldRuns<&D::SaveMenuLayout>("SaveMenuLayout",
                                  {{0, 25, 3144, 4}, {25, 1, 3248, 4}, {26, 4, 3260, 4}, {30, 4, 3280, 4}, {34, 4, 3304, 4}}),
    Field<&D::SaveSlotCount>("SaveSlotCount", 3244),
    FieldRuns<&D::ThumbnailSize>("ThumbnailSize", {{0, 2, 3296, 4}, {2, 2, 3252, 4}}),
    Field<&D::SaveTextLength>("SaveTextLength", 3276),
    Field<&D::EventInfoWidth>("EventInfoWidth", 3320),
    Field<&D::PreviewTexts>("PreviewTexts", 3324),
    // The title-bar, choice-menu and loading-animation block at 3476; the
    // cursor's rows join it.
    Field<&D::TitleBarRows>("TitleBarRows", 3476),
    Field<&D::ChoiceRows>("ChoiceRows", 3508),
    Field<&D::ChoicePitch>("ChoicePitch", 3532),
    Field<&D::ChoiceMinWidth>("ChoiceMinWidth", 3536),
    Field<&D::LoadingRow>("LoadingRow", 3540),
    Field<&D::CursorRows>("CursorRows", 3544),
    Field<&D::MenuLayoutExtra>("MenuLayoutExtra", 3560),
    // The gallery layout runs from 3600 to 3988: its 59 values and the 38
    // after them hold its parts in this order.
    Field<&D::GalleryBackgrounds>("GalleryBackgrounds", 3600),
    Field<&D::GalleryCellRows>("GalleryCellRows", 3616),
    Field<&D::CharaArrowRows>("CharaArrowRows", 3640),
    Field<&D::GalleryGrids>("GalleryGrids", 3648),
    Field<&D::PlayListBadgeOffsets>("PlayListBadgeOffsets", 3744),
    Field<&D::PlayListBadgeRow>("PlayListBadgeRow", 3776),
    Field<&D::PlayListDigitRows>("PlayListDigitRows", 3780),
    Field<&D::CharaRows>("CharaRows", 3820),
    Field<&D::UIColorTriples>("UIColorTriples", 3988),
    Field<&D::MessageTextMetrics>("MessageTextMetrics", 4240),
    Field<&D::Reserved4256>("Reserved4256", 4256),
    Field<&D::FontDialogValues>("FontDialogValues", 4272),
    Field<&D::Reserved4280>("Reserved4280", 4280),
    Field<&D::RubyGlyph>("RubyGlyph", 4336),
    // The block at 4348; the help chip's frame rows lead it.
    Field<&D::HelpChipFrameRows>("HelpChipFrameRows", 4348),
    Field<&D::MessageValues>("MessageValues", 4384),
    Field<&D::KindValues>("KindValues", 4592),
    Field<&D::Reserved4620>("Reserved4620", 4620),
    Field<&D::VoiceSwitchCount>("VoiceSwitchCount", 4624),
    Field<&D::RevealCheckCount>("RevealCheckCount", 4628),
};

}  // namespace

const RecordSchema kGameDefinitionSchema{"GameDefinition", GameDefinition::kImageBytes, kFields};
