/*
 * Groups flat table rows into nested vectors and moves a cursor through them. Build makes the
 * nodes and resets the cursor; Press changes one part of it, mends the indices below and steps off
 * gaps. The getters walk from root_ down through index_ on each call, so no node pointer is stored
 * that a rebuild could leave dangling. A level's lookup goes through the one above and yields null
 * once an index has no node. Position and background stand apart from the tree and can change
 * while it is empty.
 */
#include "sysui/gallery/chara_tree.h"

namespace {

constexpr int32_t kListEnd = -2;
constexpr int32_t kGap = -1;

template <class T>
const T* At(const std::vector<T>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void CCharaTree::Build(const std::vector<ExtraListDef>& rows) {
    root_.clear();
    index_ = {};
    picture_ = 0;
    position_ = CharaPosition::Centre;
    background_ = 0;
    int32_t prev0 = -1, prev1 = -1, prev2 = -1, prev3 = -1;
    bool first = true;
    // Only neighbouring rows are compared. First-level numbers 1, 1, 2, 1 make three groups, the
    // last a second one numbered 1, so rows that belong together must be adjacent.
    for (const ExtraListDef& row : rows) {
        const int32_t l0 = row.levels[0], l1 = row.levels[1], l2 = row.levels[2], l3 = row.value;
        // The first row starts every level, whatever its numbers.
        if (first || l0 != prev0) {
            prev0 = l0;
            // Forgetting the lower numbers makes a new parent start new children even when their
            // numbers repeat; the empty() tests below cover a level numbered -1.
            prev1 = prev2 = prev3 = -1;
            root_.push_back(CharaGroup{l0, {}, {}});
        }
        CharaGroup& g0 = root_.back();
        if (first || l1 != prev1 || g0.groups.empty()) {
            prev1 = l1;
            prev2 = prev3 = -1;
            g0.groups.push_back(CharaGroup{l1, {}, {}});
        }
        CharaGroup& g1 = g0.groups.back();
        if (first || l2 != prev2 || g1.groups.empty()) {
            prev2 = l2;
            prev3 = -1;
            g1.groups.push_back(CharaGroup{l2, {}, {}});
        }
        CharaGroup& g2 = g1.groups.back();
        if (first || l3 != prev3 || g2.sets.empty()) {
            prev3 = l3;
            // Following rows with the same four numbers share this set: the first one's title
            // stays and later ones append their pictures.
            g2.sets.push_back(CharaPictureSet{l3, row.title, {}});
        }
        first = false;
        CharaPictureSet& set = g2.sets.back();
        for (int32_t p : row.items) {
            if (p == kListEnd) break;
            set.pictures.push_back(p);
        }
    }
}

CharaGroup* CCharaTree::L0() { return const_cast<CharaGroup*>(Level0()); }
CharaGroup* CCharaTree::L1() { return const_cast<CharaGroup*>(Level1()); }
CharaGroup* CCharaTree::L2() { return const_cast<CharaGroup*>(Level2()); }

const CharaGroup* CCharaTree::Level0() const { return At(root_, index_[0]); }
const CharaGroup* CCharaTree::Level1() const {
    const CharaGroup* g = Level0();
    return g ? At(g->groups, index_[1]) : nullptr;
}
const CharaGroup* CCharaTree::Level2() const {
    const CharaGroup* g = Level1();
    return g ? At(g->groups, index_[2]) : nullptr;
}
const CharaPictureSet* CCharaTree::Set() const {
    const CharaGroup* g = Level2();
    return g ? At(g->sets, index_[3]) : nullptr;
}

int32_t CCharaTree::Picture() const {
    const CharaPictureSet* set = Set();
    if (!set) return -1;
    const int32_t* p = At(set->pictures, picture_);
    // -1 also comes back when the selected slot is itself a gap.
    return p ? *p : -1;
}

std::string CCharaTree::LabelSprite() const {
    const CharaPictureSet* set = Set();
    return set ? set->labelSprite : std::string{};
}

int32_t CCharaTree::LabelRow(int32_t row) const {
    // Rows 0 and 1 read the levels crosswise, matching Press, where arrows 0 and 1 change the
    // second level and 2 and 3 the first.
    switch (row) {
        case 0: return Level1() ? Level1()->number : -1;
        case 1: return Level0() ? Level0()->number : -1;
        case 2: return static_cast<int32_t>(position_);
        case 3: return Level2() ? Level2()->number : -1;
        case 4: return Set() ? Set()->number : -1;
        case 5: return picture_;
        case 6: return background_;
        default: return -1;
    }
}

int32_t CCharaTree::Wrap(int32_t index, int32_t step, size_t n) {
    if (n == 0) return 0;
    const auto size = static_cast<int64_t>(n);
    // The second modulo lifts a negative remainder: index 0, step -1 and n 5 give -1, then 4. The
    // 64-bit sum cannot overflow.
    return static_cast<int32_t>(((static_cast<int64_t>(index) + step) % size + size) % size);
}

void CCharaTree::KeepPictureIfSameLabel(const std::string& oldLabel) {
    const CharaPictureSet* set = Set();
    if (!set || set->labelSprite != oldLabel) {
        picture_ = 0;
        return;
    }
    const auto last = static_cast<int32_t>(set->pictures.size()) - 1;
    if (picture_ > last) picture_ = last < 0 ? 0 : last;
}

void CCharaTree::SkipGaps(bool backwards) {
    const CharaPictureSet* set = Set();
    if (!set || set->pictures.empty()) return;
    const size_t n = set->pictures.size();
    int32_t i = Keep(picture_, n);
    // The count of visits ends the loop when all are gaps. From index 1 in {7, -1, -1, 9} it stops
    // at 3 forwards and at 0 backwards.
    for (size_t visited = 0; visited < n; ++visited) {
        if (set->pictures[static_cast<size_t>(i)] != kGap) {
            picture_ = i;
            return;
        }
        i = Wrap(i, backwards ? -1 : 1, n);
    }
}

CharaChange CCharaTree::Press(int32_t arrow, int32_t backgroundCount) {
    if (arrow == 12 || arrow == 13) {
        if (backgroundCount <= 0) return CharaChange::None;
        background_ = Wrap(background_, arrow == 12 ? -1 : 1, static_cast<size_t>(backgroundCount));
        return CharaChange::Background;
    }
    if (arrow == 4 || arrow == 5) {
        position_ = static_cast<CharaPosition>(Wrap(static_cast<int32_t>(position_), arrow == 4 ? -1 : 1, 3));
        return CharaChange::Position;
    }
    if (IsEmpty() || arrow < 0 || arrow > 11) return CharaChange::None;
    // Copied before the indices move, as LabelSprite would afterwards name the new set.
    const std::string oldLabel = LabelSprite();
    const int32_t step = arrow % 2 == 0 ? -1 : 1;
    switch (arrow / 2) {
        case 0:  // the second level inside the first
            if (CharaGroup* g0 = L0()) index_[1] = Wrap(index_[1], step, g0->groups.size());
            index_[2] = index_[3] = picture_ = 0;
            break;
        case 1:  // the first level; the levels below keep their places where they can
            index_[0] = Wrap(index_[0], step, root_.size());
            // Works top down, since L1 and L2 follow the indices just mended. An index past the
            // end becomes 0 here, not the last place.
            index_[1] = L0() ? Keep(index_[1], L0()->groups.size()) : 0;
            index_[2] = L1() ? Keep(index_[2], L1()->groups.size()) : 0;
            index_[3] = L2() ? Keep(index_[3], L2()->sets.size()) : 0;
            KeepPictureIfSameLabel(oldLabel);
            break;
        case 3:  // the third level inside the second
            if (CharaGroup* g1 = L1()) index_[2] = Wrap(index_[2], step, g1->groups.size());
            // Here a set index past the end goes to the last set: 5 over three sets becomes 2,
            // with the first picture.
            if (CharaGroup* g2 = L2(); g2 && static_cast<size_t>(index_[3]) >= g2->sets.size()) {
                index_[3] = g2->sets.empty() ? 0 : static_cast<int32_t>(g2->sets.size()) - 1;
                picture_ = 0;
            }
            KeepPictureIfSameLabel(oldLabel);
            break;
        case 4:  // the picture set inside the third level
            if (CharaGroup* g2 = L2()) index_[3] = Wrap(index_[3], step, g2->sets.size());
            KeepPictureIfSameLabel(oldLabel);
            break;
        case 5:  // the picture inside the set
            if (const CharaPictureSet* set = Set()) picture_ = Wrap(picture_, step, set->pictures.size());
            break;
        default: break;
    }
    // Only arrow 10 searches backwards; the other even arrows step back in their level but still
    // look for a picture forwards.
    SkipGaps(arrow == 10);
    return arrow == 10 ? CharaChange::PictureBackwards : CharaChange::Picture;
}
