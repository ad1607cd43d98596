#pragma once
#include <array>
#include <cstdint>

#include "core/setting_id.h"
#include "scene/object.h"

// How far a clicked mascot dips in each of its first frames, in pixels
// downwards.
inline constexpr std::array<int32_t, 10> MascotBounceTable = {1, 2, 2, 3, 3, 3, 2, 2, 1, 0};

// One mascot standing on the message window, in its slot (the object's
// number): the MascotTable entry the player put there
// (SettingId::MascotChoice of the slot, -1 none) with its own sprite set. It
// blinks now and then; a click makes it bob, play the mascot sound and come
// to the front slot, and while the button stays down the player drags it
// along the window, within GameDefinition.MascotArea; where it is let go is
// kept in SettingId::MascotX of its slot. A slot without a mascot, or whose
// sprite set does not load, shows nothing and takes no clicks.
//
// Its animation rows: 0 idle, 1 blink, 2 clicked.
class CMascot : public CObject {
public:
    explicit CMascot(int32_t slot);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // The click on it: the front mascot under the pointer takes it, and a
    // mascot behind the others comes to the front slot first.
    void Activate() override;
    // Loads the sprite set of its entry.
    void Refresh() override;
    // 100 pixels across its x, from its pattern's hit top down to its y.
    bool HitTest(int32_t px, int32_t py) override;

    int32_t Slot() const { return number; }
    int32_t Entry() const { return entry_; }
    // The entry shown from the next Refresh; the caller keeps the slot's
    // SettingId::MascotChoice with it.
    void SetEntry(int32_t entry) { entry_ = entry; }
    bool IsDragging() const { return dragging_; }
    int32_t Countdown() const { return countdown_; }

    // Exchanges the mascots of two slots: their sprite sets, x, animation
    // rows, countdowns, cells and entries, and the slots' MascotChoice and
    // MascotX settings. Nothing when either slot holds none.
    static void Swap(int32_t slotA, int32_t slotB);
    // The mascot of a slot; null when there is none.
    static CMascot* InSlot(int32_t slot);
    // The slots in use: GameDefinition.MascotSlotCount, no more than the 32
    // the handles and the settings have.
    static int32_t SlotCount();

    enum Row : int32_t { Idle = 0, Blink = 1, Clicked = 2 };

private:
    // 128 to 383 frames until the next blink.
    static int32_t NextBlinkCountdown();
    void StepAnimation();

    int32_t entry_ = -1;
    int32_t countdown_ = 0;
    bool dragging_ = false;
    int32_t dragStartX_ = 0;
};

inline CObjectHandle MascotHandles[SettingId::kMascotSlots];
