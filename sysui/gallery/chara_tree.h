#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/definition_tables.h"

// The character viewer's four-level tree, built from the rows of
// ExtraListTable in table order (for example a character, a costume, a pose
// and an expression set), and the player's selection in it: a node and its
// index at each level, the picture inside the chosen set, where the
// character stands and the background (an index into ExtraIntTable).
struct CharaPictureSet {
    int32_t number = 0;
    std::string labelSprite;
    std::vector<int32_t> pictures;  // CharImageTable rows; -1 a gap
};

struct CharaGroup {
    int32_t number = 0;
    std::vector<CharaGroup> groups;      // levels 0 to 1: the next level
    std::vector<CharaPictureSet> sets;   // level 2: the picture sets
};

// 0 centre, 1 left, 2 right.
enum class CharaPosition : int32_t { Centre = 0, Left = 1, Right = 2 };

// What pressing an arrow asks the viewer to show.
enum class CharaChange : int32_t { None, Background, Position, Picture, PictureBackwards };

class CCharaTree {
public:
    // Reads the rows anew; the selection goes to the first of everything.
    void Build(const std::vector<ExtraListDef>& rows);

    bool IsEmpty() const { return root_.empty(); }
    const std::vector<CharaGroup>& Root() const { return root_; }

    // The selected nodes; null when the level has none.
    const CharaGroup* Level0() const;
    const CharaGroup* Level1() const;
    const CharaGroup* Level2() const;
    const CharaPictureSet* Set() const;
    // The selected picture (a CharImageTable row); -1 without one.
    int32_t Picture() const;
    int32_t PictureIndex() const { return picture_; }
    int32_t Index(int32_t level) const { return index_[static_cast<size_t>(level)]; }
    CharaPosition Position() const { return position_; }
    int32_t Background() const { return background_; }
    // The label sprite name of the selected set; empty without one.
    std::string LabelSprite() const;
    // The animation row each selector row's label shows (rows 0 to 6).
    int32_t LabelRow(int32_t row) const;

    // Changes the selection for arrow a (0..13) over a list of
    // backgroundCount backgrounds, then moves the picture to the first one
    // that is not a gap (backwards for arrow 10): what the viewer must show
    // anew. An empty tree or background list changes nothing.
    CharaChange Press(int32_t arrow, int32_t backgroundCount);

private:
    CharaGroup* L0();
    CharaGroup* L1();
    CharaGroup* L2();
    // The index held to a list of n (0 when it is past the end).
    static int32_t Keep(int32_t index, size_t n) { return index >= 0 && static_cast<size_t>(index) < n ? index : 0; }
    // Wraps an index by a step over a list of n.
    static int32_t Wrap(int32_t index, int32_t step, size_t n);
    // After a change of set: keeps the picture index (held to the set's
    // last picture) when the label sprite stays, else the first picture.
    void KeepPictureIfSameLabel(const std::string& oldLabel);
    // The picture moves from the current one to the first that is not a
    // gap, backwards or forwards, each looked at once; all gaps: it stays.
    void SkipGaps(bool backwards);

    std::vector<CharaGroup> root_;
    std::array<int32_t, 4> index_{};
    int32_t picture_ = 0;
    CharaPosition position_ = CharaPosition::Centre;
    int32_t background_ = 0;
};
