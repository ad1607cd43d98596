#include "sysui/widgets/system_button_registry.h"

#include "core/definition_tables.h"

namespace {

// A registry that the table's build has not sized yet (a test that made its
// own table) still keeps the numbering: the table's ids come first.
void CoverTable() {
    if (SystemButtonRegistry.size() < SystemButtonTable.size()) SystemButtonRegistry.resize(SystemButtonTable.size());
}

}  // namespace

void ResetSystemButtonRegistry() { SystemButtonRegistry.assign(SystemButtonTable.size(), CObjectHandle{}); }

void RegisterSystemButton(int32_t id, CButton& button) {
    if (id < 0) return;
    CoverTable();
    const auto slot = static_cast<size_t>(id);
    if (slot >= SystemButtonRegistry.size()) SystemButtonRegistry.resize(slot + 1);
    SystemButtonRegistry[slot] = &button;
}

int32_t RegisterUnlistedSystemButton(CButton& button) {
    CoverTable();
    // The slots of unlisted buttons that have gone are given out again, so
    // that opening the backlog again and again does not lengthen the
    // registry without end.
    while (SystemButtonRegistry.size() > SystemButtonTable.size() && !SystemButtonRegistry.back()) {
        SystemButtonRegistry.pop_back();
    }
    const auto id = static_cast<int32_t>(SystemButtonRegistry.size());
    SystemButtonRegistry.emplace_back(&button);
    return id;
}

void UnregisterSystemButton(int32_t id, const CButton& button) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonRegistry.size()) return;
    CObjectHandle& slot = SystemButtonRegistry[static_cast<size_t>(id)];
    if (slot.Get() == &button) slot = CObjectHandle{};
}
