#pragma once
#include <string>
#include <string_view>

// Path helpers over engine paths: byte strings in code page 932 with
// backslash separators. A 0x5C byte is a separator only when it is a
// single-byte character, never the second byte of a double-byte one (as in
// "\x95\x5C", 表). Dots are plain bytes: 0x2E never occurs as a second byte.

// Something (a file or a folder) exists at the path.
bool FileExists(std::string_view path);

// Appends "\" unless the path is empty or one byte long, or already ends in a
// backslash that is not the second byte of a double-byte character.
void AddTrailingBackslash(std::string& path);

// The path up to, not including, its last separator, looked for from the last
// byte back to index 1 (a backslash at index 0 is never taken): C:\Game\a.pac
// gives C:\Game, C:\a gives C:. Without a separator the destination stays as
// it is and the result is false.
bool GetDirectoryName(std::string_view path, std::string& destination);
bool GetDirectoryName(std::string& path);

// Lower-cases "A" to "Z" where they are single-byte characters; double-byte
// characters stay as they are. Resource names are compared in this form.
void ToLowerName(std::string& name);

// Creates every folder along the path: the text before each separator, then
// the whole path; folders that exist already are fine. True when the whole
// path is a folder afterwards.
bool CreateDirectoryTree(std::string_view path);

// The user's documents folder without a trailing backslash; empty when it
// cannot be found, which puts the user folder under the program's folder.
std::string GetMyDocumentsPath();

// The text after the last dot. Without a dot the result stays as it is and
// the return is false.
bool GetExtension(std::string_view path, std::string& extension);
// The same, except that a dot that is the very last byte is passed over:
// "a.b." gives "b.".
bool GetExtensionSkippingFinalDot(std::string_view path, std::string& extension);

// The path cut at its last dot (the search does not stop at separators, so
// Dir.x\Hook becomes Dir.bin), followed by "." and the extension when the
// extension is not empty. A path without a dot gets "." and the extension
// appended, or stays as it is for an empty extension.
std::string ChangeExtension(std::string_view path, std::string_view extension);
void ChangeExtension(std::string& path, std::string_view extension);
