#include "sysui/overlays/mode_icon.h"

#include "scene/object_layer.h"

CModeIcon::CModeIcon() {
    layer = ObjectLayer::Message;
    priority = 103013;
}
