#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class CApp;

// The command line as the entry point received it, without the program
// name; null until the normal start path stores it, so a "-b" run leaves it
// null.
inline const char* g_pCommandLine = nullptr;

// The player answered yes to the "-c" question: the game starts into its
// settings entry with only the archives up to "Script".
inline uint8_t g_settingsOnlyStart = 0;

// Exit codes of the process. A refused or failed start is not a success, so
// scripts and launchers can tell it from a game that was played and closed.
constexpr int kExitPlayed = 0;
constexpr int kExitNotStarted = 1;

// The process entry once the working folder is the game's folder: the game
// definition, the switches "-b" and "-c", the guards against the settings
// tool and a second copy, then `app` from Init through its message loop to
// Exit. `commandLine` must outlive the call.
int RunProgramEntry(const std::string& commandLine, CApp& app);

// The game's folder cannot be entered: the log says which folder and why,
// the box what a start without the game's definition says. Returns
// kExitNotStarted.
int RefuseGameFolder(std::string_view folder);

// The names of the two instance locks.
std::string SettingsToolLockName();
std::string GameLockName();
