/*
 * Passes the real lock to its mutex; the dummy does nothing.
 */
#include "core/critical_section.h"

void CCriticalSection::Lock() { mutex_.lock(); }

void CCriticalSection::Unlock() { mutex_.unlock(); }

void CCriticalSectionDummy::Lock() {}

void CCriticalSectionDummy::Unlock() {}
