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

// Writes the unpacked resource as a file at `destination`, which must be
// free: the bytes go to a new temporary beside it, are flushed, and take the
// name only while nothing lies there, so no file is replaced and nothing is
// written through a symbolic link. A regular file already holding exactly
// these bytes counts as the export done before; anything else at the
// destination fails the export.
bool ExportResource(std::string_view destination, std::string_view name);

// Copies the unpacked resource into a private temporary file of the engine
// (readable by this user only) named `prefix`, random letters and the
// entry's extension, which no other file has; `path` receives its name.
// False, with nothing left behind, when the entry does not open or the copy
// fails.
bool ExportResourceCopy(std::string_view prefix, std::string_view name, std::string& path);

// Whether a file of that name in the game's folder would be one of the
// game's own: an archive (any ".pac") or the name of an archive slot, which
// may also be a loose folder. Compared ignoring case, as the folder is read.
bool IsGameFileName(std::string_view name);
