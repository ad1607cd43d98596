#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/pixel32.h"
#include "scene/object.h"

class CConfigMenu;
class CSurface;

// What a configuration label shows: its text (code page 932) and colour.
struct ConfigLabelContent {
    bool shown = false;
    std::string text;
    Pixel32 colour = 0xFFFFFF;
};

// The text and colour of label `row` of ConfigLabelTable from the player's
// settings: the message font, the keys and pad buttons of functions A to D,
// the hot keys and the names of the text-colour groups in their colours.
// Label 0, the live sample, has only its colour; a row past the colour
// groups shows nothing.
ConfigLabelContent ConfigLabelFor(int32_t row);

// One label of the configuration menu, centred on its ConfigLabelTable
// point and moving and fading with the menu. Label 0 is the live sample of
// message text: it types the game's preview texts in turn at the player's
// text speed, each staying as long as auto mode would wait.
class CConfigString : public CObject {
public:
    static constexpr int32_t kPriority = 105018;
    static constexpr int32_t kSampleCount = 5;

    CConfigString(CConfigMenu* menu, int32_t row);
    void Kill() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    // Draws the label again from the settings; the sample starts again.
    void Refresh() override;

    // The sample now typing, if any (label 0).
    CObject* Sample() const { return sample_.Get(); }
    int32_t SampleIndex() const { return sampleIndex_; }
    int32_t SampleFrames() const { return sampleFrames_; }
    bool HasImage() const { return image != nullptr; }

private:
    void KillSample();
    void UpdateSample();

    int32_t pointX_ = 0, pointY_ = 0;
    CObjectHandle sample_;
    int32_t sampleIndex_ = 0;
    int32_t sampleFrames_ = 0;
};
