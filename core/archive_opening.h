#pragma once
#include <string>
#include <string_view>

// Fills g_pPack from the game's archives: the extra archives named by the
// game definition (#7 down to #0), then "Config", "System", "Script",
// "Voice", "Stand", "Face", "Thumbnail", "Bgm", "Visual", "Movie" and "Se".
// The list ends at its first empty name, so a definition must name all eight
// extra archives for the standard ones to be opened; a settings-only start
// stops after "Script". A missing archive is looked for on a mounted volume
// labelled GameDefinition.DiscVolumeLabel; "Movie" may also be a loose
// folder. A missing required archive asks the player (OK retries); false
// when the player cancels.
bool OpenArchives(bool settingsOnlyStart);

// Deletes g_pPack.
void CloseArchives();

// The root (ending in a backslash) of the first mounted volume whose label
// equals `label` ignoring case; false when none is mounted.
bool FindDiscDrive(std::string_view label, std::string& root);

// Copies the unpacked resource into a new disk file (created or replaced).
bool ExportResource(std::string_view destination, std::string_view name);
