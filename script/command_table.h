#pragma once
#include <array>

#include "script/command_dispatcher.h"
#include "script/script_command.h"

// The dispatcher's table: one body per command id, empty for a command still
// to be built. Each family of commands puts its bodies in.
using CommandTable = std::array<CommandBody, kScriptCommandCount>;

inline void Register(CommandTable& table, ScriptCommand id, CommandBody body) {
    table[static_cast<size_t>(id)] = body;
}

// The player's system's definition set, ending and resetting, random numbers
// and the clock, page waits, switches, input queries, play modes and quick
// skip (commands_system.cpp).
void RegisterSystemCommands(CommandTable& table);
// Script variables and the persistent flags (commands_variables.cpp).
void RegisterVariableCommands(CommandTable& table);
// Data tables, game files, the desktop's opener and wallpaper
// (commands_files.cpp).
void RegisterFileCommands(CommandTable& table);
// Jumps, calls and returns of the main script, and the call objects
// (commands_flow.cpp).
void RegisterFlowCommands(CommandTable& table);
// The buffer slots (commands_buffers.cpp).
void RegisterBufferCommands(CommandTable& table);
// Creation, deletion and queries of the script objects (commands_objects.cpp).
void RegisterObjectCommands(CommandTable& table);
// The script objects' animated channels (commands_object_motion.cpp).
void RegisterObjectMotionCommands(CommandTable& table);
// The script objects' properties and channel waits
// (commands_object_properties.cpp).
void RegisterObjectPropertyCommands(CommandTable& table);
// The standing characters: in and out, changes, swaps, moves and questions
// (commands_stands.cpp), and their channels and waits
// (commands_stand_motion.cpp).
void RegisterStandCommands(CommandTable& table);
void RegisterStandMotionCommands(CommandTable& table);
// The movie: play one and wait for its end (commands_movie.cpp).
void RegisterMovieCommands(CommandTable& table);
// The message window and its page, message boxes, the choices and the event
// balloon (commands_message.cpp).
void RegisterMessageCommands(CommandTable& table);
// The screen transitions, their wait and the scene reset
// (commands_transitions.cpp).
void RegisterTransitionCommands(CommandTable& table);
// The event picture: shown, removed, zoomed, blurred, darkened and
// lightened, and the waits for it (commands_view.cpp).
void RegisterViewCommands(CommandTable& table);
// The screen-wide effects and the line overlays, and the waits for them
// (commands_screen_effects.cpp).
void RegisterScreenEffectCommands(CommandTable& table);
// The object groups and their ranges (commands_object_groups.cpp).
void RegisterObjectGroupCommands(CommandTable& table);
// The player's menus opened by the script: the configuration menu, the
// gallery and the replays it queues (commands_menus.cpp).
void RegisterMenuCommands(CommandTable& table);
// Opens a system menu (a SystemMenu type) for the script, which waits until
// the player closes it: the menu's system voice first, and the default
// focus when the mouse is not in use if `focusDefault`. Quick skip opens
// nothing (commands_menus.cpp).
void OpenMenuForScript(int32_t type, int32_t markedVariable, int32_t voice, bool focusDefault);
// Loading a save, auto-saves, resuming the newest save, the save's texts and
// save points (commands_saves.cpp).
void RegisterSaveCommands(CommandTable& table);
// The save and load lists opened by the script, which waits for them, and
// the direct save (commands_save_menus.cpp).
void RegisterSaveMenuCommands(CommandTable& table);
// The sound commands write their channel record of the game state first, so
// that quick skip and a load need only the records; under quick skip that is
// all they do. The music and the voices (commands_music.cpp); the channels
// of sound effects and loop voices (commands_sound_channels.cpp); the system
// sounds and the system voice, and the player's system voice choice
// (commands_system_sounds.cpp).
void RegisterMusicCommands(CommandTable& table);
void RegisterSoundChannelCommands(CommandTable& table);
void RegisterSystemSoundCommands(CommandTable& table);
