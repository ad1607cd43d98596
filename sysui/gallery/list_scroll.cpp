/*
 * Passes a scroll request on to the live gallery, if any.
 */
#include "sysui/gallery/extra_mode.h"
#include "sysui/system_ui.h"

void ScrollGalleryList(int32_t direction) {
    if (CExtraMode* gallery = LiveExtraMode()) gallery->ScrollList(direction);
}
