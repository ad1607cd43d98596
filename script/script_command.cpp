/*
 * Translates between the numbers and the names of the script commands, both ways, from one
 * constant table. A command's number is its position in that table, so ScriptCommandName indexes
 * it directly and FindScriptCommand searches it from the front. Neither function changes shared
 * state, and both report failure through their result instead of logging it. For a name in the
 * table the two undo each other: Random is found as 4, and 4 gives Random again.
 */
#include "script/script_command.h"

#include <array>

namespace {

// The position of an entry is the command's id, counting from 0, so the order must not change:
// inserting or deleting a name shifts every later id by one, and ScriptCommandName then answers
// with a neighbour's name. Nop11, Nop116, Nop213 and Nop319 carry their own position in the name,
// which makes them handy checkpoints after an edit: with DebugPrint at 10, Nop11 has to be at 11.
// More names than kScriptCommandCount do not compile.
constexpr std::array<std::string_view, kScriptCommandCount> kNames = {
    "LoadSystem", "ResetGame", "ExitGame", "PlayMovie", "Random", "PageWait", "ShowLoading",
    "EnableEffectSpeed", "DisableEffectSpeed", "GetDateTime", "DebugPrint", "Nop11",
    "EnableSystemMenu", "DisableSystemMenu", "EnableSaveLoad", "DisableSaveLoad",
    "EnableTitleReturn", "DisableTitleReturn", "OpenSaveMenu", "OpenLoadMenu", "OpenConfigMenu",
    "OpenExtraMode", "Save", "Load", "AutoSaveNow", "LoadLast", "IsLastSaveValid", "SetSaveTitle",
    "SetSaveText", "SavePoint", "LoadTable", "FreeTable", "GetTable", "Execute", "ExistFile",
    "GetFileSize", "ExportFile", "SetWallPaper", "SetBuffer", "SetAnimeBuffer", "SetVisualBuffer",
    "SetStandBuffer", "SetSEBuffer", "DelBuffer", "ExistBuffer", "GetStringChar", "GetTextColorR",
    "GetTextColorG", "GetTextColorB", "ShowMouseCursor", "HideMouseCursor", "ClearCancelLabel",
    "SetCancelLabel", "IsMouseMode", "GetMouseX", "GetMouseY", "GetMouseClick", "JumpScript",
    "JumpEvent", "Jump", "CallScript", "CallLabel", "RETURN", "SetSaveEvent", "GetSaveEvent",
    "GetEventValue", "GetEventChara", "SetSaveSubTitle", "ShowEventInfo", "HideEventInfo",
    "SetVariable", "GetVariable", "SetSystemFlag", "GetSystemFlag", "SetCGFlag", "GetCGFlag",
    "SetBGMFlag", "GetBGMFlag", "SetSceneFlag", "GetSceneFlag", "SetEventFlag", "GetEventFlag",
    "SetSelectText", "SelectMenu", "SelectObject", "DecideSelect", "ShowMessageWindow",
    "HideMessageWindow", "GetMessageSpeed", "MessageName", "Message", "ClearMessage", "ClickWait",
    "SetMessageLayout", "MessageBox", "InfoMessage", "DisableReadAll", "EnableReadAll",
    "EnableSkip", "DisableSkip", "StopAutoMode", "StopSkipMode", "QuickSkipStop", "IsFastForward",
    "IsQuickSkip", "SetVisual", "DelVisual", "ZoomVisual", "PinbokeVisual", "FadeVisual",
    "FlashVisual", "WaitVisual", "WaitZoomVisual", "WaitPinbokeVisual", "WaitFadeVisual",
    "WaitFlashVisual", "Nop116", "FadeIn", "FadeOut", "WhiteIn", "WhiteOut", "FlashIn", "FlashOut",
    "CrossFade", "ZoomFadeIn", "ZoomFadeOut", "ZoomWhiteIn", "ZoomWhiteOut", "ZoomFlashIn",
    "ZoomFlashOut", "ZoomCrossFade", "RotateFadeIn", "RotateFadeOut", "RotateWhiteIn",
    "RotateWhiteOut", "RotateFlashIn", "RotateFlashOut", "RotateCrossFade", "MosaicIn", "MosaicOut",
    "MosaicWhiteIn", "MosaicWhiteOut", "MosaicFlashIn", "MosaicFlashOut", "MosaicCrossFade",
    "ScrollIn", "ScrollOut", "ScrollWhiteIn", "ScrollWhiteOut", "ScrollFlashIn", "ScrollFlashOut",
    "ScrollCrossFadeBlend", "ScrollSlideIn", "ScrollSlideOut", "ScrollCrossFade", "CurtainIn",
    "CurtainOut", "RuleIn", "RuleOut", "RuleWhiteIn", "RuleWhiteOut", "RuleCrossFade", "TurnIn",
    "TurnWhiteOut", "TurnWhiteIn", "TurnOut", "WaveIn", "WaveOut", "WaveWhiteIn", "WaveWhiteOut",
    "WaveCrossFade", "ResetScene", "WaitFade", "DarkenScreen", "LightenScreen", "TintScreen",
    "BrightenScreen", "ShakeScreen", "RasterXScreen", "RasterYScreen", "WaveXScreen", "WaveYScreen",
    "NoiseXScreen", "NoiseYScreen", "PinbokeScreen", "ZoomCamera", "MoveCamera", "ZoomScreen",
    "RotateScreen", "TurnScreen", "TrailScreen", "TrailScreenShift", "TrailScreenZoom",
    "ScrollScreen", "MosaicScreen", "SpeedLine", "RadialLine", "ClipScreen", "BackColorScreen",
    "WaitTone", "WaitShakeScreen", "WaitRasterXScreen", "WaitRasterYScreen", "WaitWaveXScreen",
    "WaitWaveYScreen", "WaitNoiseXScreen", "WaitNoiseYScreen", "WaitPinbokeScreen",
    "WaitZoomCamera", "WaitMoveCamera", "WaitZoomScreen", "WaitRotateScreen", "WaitTurnScreen",
    "Nop213", "WaitScrollScreen", "WaitMosaicScreen", "WaitSpeedLine", "WaitRadialLine",
    "WaitClipScreen", "WaitBackColorScreen", "ChangeStandSimple", "ChangeStand", "DelStand",
    "SwapStand", "SetStandSimple", "SetStand", "ClearStand", "MoveStand", "ViewStand", "ZoomStand",
    "ZoomCycleStand", "RotateStand", "RotateSpeedStand", "RotateCycleStand", "TurnStand",
    "TurnSpeedStand", "TurnCycleStand", "ShakeStandEx", "RasterXStand", "RasterYStand",
    "WaveXStand", "WaveYStand", "NoiseXStand", "NoiseYStand", "PinbokeStand", "AfterimageStand",
    "FadeStand", "BlinkStand", "WaitStand", "WaitMoveStand", "WaitZoomStand", "WaitViewStand",
    "WaitRotateStand", "WaitRotateSpeedStand", "WaitTurnStand", "WaitTurnSpeedStand",
    "WaitShakeStand", "WaitRasterStand", "WaitWaveStand", "WaitNoiseStand", "WaitPinbokeStand",
    "WaitAfterimageStand", "WaitFadeStand", "GetStandImage", "GetStandX", "GetStandY",
    "GetStandXLogged", "GetStandYLogged", "GetStandTableX", "GetStandTableY", "GetStandBaseX",
    "GetStandBaseY", "GetStandWidth", "GetStandHeight", "ExistStand", "ShowFace", "HideFace",
    "SetAnimeObject", "SetPatternObject", "SetImageObject", "SetTextObject", "SetCharObject",
    "SetColorObject", "SetCopyObject", "SetStandCopyObject", "SetScreenObject", "SetVisualObject",
    "SetFaceObject", "DelObject", "MoveObject", "MoveSpeedObject", "MoveVectorObject", "ViewObject",
    "ZoomObject", "ZoomCycleObject", "RotateObject", "RotateSpeedObject", "RotateCycleObject",
    "TurnObject", "TurnSpeedObject", "TurnCycleObject", "ShakeObject", "RasterXObject",
    "RasterYObject", "WaveXObject", "WaveYObject", "NoiseXObject", "NoiseYObject", "PinbokeObject",
    "AfterimageObject", "FadeObject", "BlinkObject", "ClipObject", "ScrollLinkObject",
    "BGMLinkObject", "AutoRotateObject", "MirrorObject", "TileObject", "ButtonObject", "Nop319",
    "SetAttributeObject", "WaitObject", "WaitMoveObject", "WaitMoveSpeedObject",
    "WaitMoveVectorObject", "WaitViewZoomObject", "WaitZoomObject", "WaitRotateObject",
    "WaitRotateSpeedObject", "WaitTurnObject", "WaitTurnSpeedObject", "WaitShakeObject",
    "WaitRasterObject", "WaitWaveObject", "WaitNoiseObject", "WaitPinbokeObject",
    "WaitAfterimageObject", "WaitFadeObject", "WaitClipObject", "PauseAllObject", "OffsetObject",
    "ZoomCenterObject", "RotateCenterObject", "PatternObject", "GetPatternObject", "GetObjectPosX",
    "GetObjectPosY", "GetObjectX", "GetObjectY", "GetObjectOffsetX", "GetObjectOffsetY",
    "GetObjectWidth", "GetObjectHeight", "ExistObject", "SearchObject", "HitObject",
    "SetObjectGroup", "DelObjectGroup", "IntervalObjectGroup", "ClipObjectGroup", "MoveObjectGroup",
    "MoveSpeedObjectGroup", "MoveVectorObjectGroup", "ZoomObjectGroup", "RotateObjectGroup",
    "RotateSpeedObjectGroup", "ShakeObjectGroup", "FadeObjectGroup", "AutoRotateObjectGroup",
    "ExistObjectGroup", "SetCallObject", "DelCallObject", "ExistCallObject", "BGMPlay",
    "BGMFadePlay", "BGMFadeOut", "BGMFade", "BGMChange", "BGMLoop", "BGMPan", "BGMSpeed", "BGMStop",
    "BGMRestart", "WaitBGM", "GetBGM", "SEPlay", "SELoopPlay", "SEFadePlay", "SEFadeOut", "SEFade",
    "SEPan", "SESpeed", "SEStop", "WaitSE", "ExistSE", "SystemSEPlay", "SystemSEStop",
    "WaitSystemSE", "VoicePlay", "VoiceStop", "SetVoiceVolume", "WaitVoice", "LoopVoicePlay",
    "LoopVoiceFadePlay", "LoopVoiceFadeOut", "LoopVoiceFade", "LoopVoicePan", "LoopVoiceSpeed",
    "LoopVoiceStop", "WaitLoopVoice", "ExistLoopVoice", "SystemVoicePlay", "SystemVoiceStop",
    "WaitSystemVoice", "GetSystemVoiceSet",
};

}  // namespace

// The view points at a string literal of the table, so it stays valid for the whole run and the
// caller has nothing to free.
std::string_view ScriptCommandName(int32_t id) {
    // Tested before the cast below, because -1 as size_t becomes the largest index there is and
    // operator[] need not check its range. At the top, kScriptCommandCount itself is already
    // refused, as the last entry sits one below it. The view returned here is empty and its data
    // pointer is null, so print it by its length and not as a C string.
    if (id < 0 || id >= kScriptCommandCount) return {};
    return kNames[static_cast<size_t>(id)];
}

// The comparison is exact, case included: RETURN is found under that spelling and not as Return.
// On failure id keeps whatever the caller had in it, so test the result before using id.
bool FindScriptCommand(std::string_view name, int32_t& id) {
    // A plain scan, since the table is in id order and not sorted by name; a miss compares against
    // every entry. The size is kScriptCommandCount and not the number of names written, so if too
    // few were listed the rest would be empty views, and an empty name would match the first of
    // them.
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The first match wins, so a name listed twice would give its lower id, and the later one
        // could not be reached by name.
        if (kNames[i] == name) {
            id = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}
