#pragma once
#include <cstdint>

#include "scene/object.h"

// The decoration under one shown line of the message, from the layout's
// message-line cell; the player's setting decides whether it is drawn.
class CMessageLine : public CObject {
public:
    explicit CMessageLine(int32_t lineY);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Show() override;
    void Hide() override;
    void Close() override;

    static int32_t FadeFrames();
};

// The fade steps that message lines and faces share: 3 opens to 2, 6 fades
// out and kills, 9 fades to 8.
void StepSmallWindowFade(CObject& object);
// Starts the fade of state 3 or 9 over `frames`; finished at once while
// skipping.
void StartSmallWindowFade(CObject& object, int32_t newState, int32_t frames);
