#pragma once
// The transition screen with a script's change pending: the patterned
// object killed and a NewPattern object added but not committed, as a script
// leaves the scene before it starts a cross transition.
#include <cstdint>

#include "transition_fixture.h"

namespace transition_test {

// Each channel (s x (256 - k) + d x k) >> 8: s over d, d's share k.
inline uint32_t MixChannels(uint32_t s, uint32_t d, uint32_t k) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= ((Channel(s, shift) * (256 - k) + Channel(d, shift) * k) >> 8) << shift;
    return out;
}

// The unscaled blend at one half: each channel (a >> 1) + (b >> 1).
inline uint32_t HalfChannels(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) + (b & 0xFEFEFE)) >> 1; }

class CrossFixture : public TransitionFixture {
protected:
    // The script's change: the old object goes, a new one comes.
    void ChangeScene() {
        scene->Kill();
        g_pObjectManager->Add(new SceneObject(NewPattern));
    }
    // After a cross transition: the patterned scene again, then the change.
    void ChangeSceneAgain() {
        for (CObject* o : g_pObjectManager->AllList())
            if (o->layer == ObjectLayer::Scene) o->Kill();
        g_pObjectManager->DeleteKilled();
        scene = g_pObjectManager->Add(new SceneObject());
        g_pObjectManager->CommitNew();
        ChangeScene();
    }
};

}  // namespace transition_test
