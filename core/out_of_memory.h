#pragma once
#include <new>
#include <stdexcept>

// Counts and sizes read from outside data are bounded, yet a bounded load can
// still meet a machine without that much memory. The loads that allocate by
// them run through this, so that running out is a failed load like any other
// damage and no library exception ends the program.
template <class Load>
bool FalseOnOutOfMemory(Load&& load) {
    try {
        return load();
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}
