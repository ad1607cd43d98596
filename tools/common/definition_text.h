#pragma once
#include <string>
#include <vector>

// The readable source of a game definition, UTF-8 (stored as code page 932);
// docs/AUTHORING.md describes the form for a game's author:
//
//   # a comment runs to the end of the line
//   [GameDefinition]
//   Title = "デモ"
//   WindowSizes = 640 480  1024 768
//   DefaultSettings[110] = 20 1 1      # element 110 and the ones after it
//   ScriptEntries[0] = "main" 0        # {script, label} pairs
//
//   [CGTable]                          # written to the entry TableNames[0]
//   row imageName = "bg01" offsetX = 0
//   row imageName = "bg02"
//
//   [TextSizeTable]                    # written to the entry TextSize.dat
//   row charWidth = 24 charHeight = 24 pitch = 1 lineSpacing = 10
//
// Field names are those of GameDefinition and of the table records. Line
// breaks carry no meaning: a field's values run to the next "name =", "row"
// or section. Fields left out are 0 or empty (references to other rows -1);
// a value list may stop before the end of an array. An array of arrays
// (UIColorTriples, GalleryGrids, ...) counts its numbers one by one:
// UIColorTriples[3] is the red of the second triple. An element may be given
// once over all the files of one definition; a second value is an error.
//
// The parser fills g_gameDef, the global definition tables and the text
// sizes; the printer prints them, so that the two round-trip.

struct DefinitionTextError {
    std::string file;
    int line = 0;
    std::string message;
};

// Clears the definition and the tables first when `reset` is set (and
// forgets which elements were given); several files may so be read one
// after another into one definition.
bool ParseDefinitionText(const std::string& text, const std::string& fileName, bool reset,
                         std::vector<DefinitionTextError>& errors);

// Another record of the same definition, over g_gameDef as the main record
// left it: [GameDefinition] fields only, each of which may replace the main
// record's value once over the variant's files (`first` for its first file).
// The tables stay the main record's.
bool ParseDefinitionVariant(const std::string& text, const std::string& fileName, bool first,
                            std::vector<DefinitionTextError>& errors);

std::string PrintDefinitionText();
