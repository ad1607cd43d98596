#pragma once
#include <cstdint>

#include "scene/object_layer.h"

// The attribute word that a script gives an action object or an object
// group, bit by bit as far as the layer, the priority band and the drawing
// use it.
struct ObjectAttr {
    static constexpr int32_t Band1 = 0x01;          // priority band 101002
    static constexpr int32_t Message = 0x02;        // the message layer and its band
    static constexpr int32_t PlainDraw = 0x04;      // plain surface routines, not the source-alpha ones
    static constexpr int32_t NoParallax = 0x08;     // fixed to the screen
    static constexpr int32_t NoShake = 0x10;        // offset mask 0
    static constexpr int32_t NoCapture = 0x20;      // left out of screen captures
    static constexpr int32_t Overlay = 0x40;        // over the composed and transformed frame
    static constexpr int32_t System = 0x80;         // the system layer; never jumped at skip level 9
    static constexpr int32_t RandomStart = 0x100;   // a played row starts at a random time
    static constexpr int32_t VisualParallax = 0x200;  // parallax copied from the shown event picture
    static constexpr int32_t PlayOnce = 0x400;      // a played row plays once
};

// The one layer the attribute word puts an object on; the first match wins.
constexpr int32_t LayerOfAttr(int32_t attr) {
    if (attr & ObjectAttr::System) return ObjectLayer::System;
    if (attr & ObjectAttr::Message) return ObjectLayer::Message;
    if (attr & ObjectAttr::Overlay) return ObjectLayer::Overlay;
    if (attr & ObjectAttr::NoCapture) return ObjectLayer::NoCapture;
    return ObjectLayer::Scene;
}

// The priority band a script object's number is added to; the first match
// wins. For comparison, a plain CObject has 105029.
struct PriorityBand {
    static constexpr int32_t System = 104016, Message = 103016, Overlay = 102002, Band1 = 101002, Scene = 2;

    static constexpr int32_t Of(int32_t attr) {
        if (attr & ObjectAttr::System) return System;
        if (attr & ObjectAttr::Message) return Message;
        if (attr & ObjectAttr::Overlay) return Overlay;
        if (attr & ObjectAttr::Band1) return Band1;
        return Scene;
    }
};
