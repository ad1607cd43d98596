#include "app/main.h"
#include "scene/scene_handles.h"
#include "scene/visual.h"

bool CMain::IsToneFadeDone() const {
    CObject* picture = VisualHandle.Get();
    if (!picture || ScreenFilled != 0) return true;
    if (const auto* visual = dynamic_cast<const CVisual*>(picture); visual && visual->shown == 0) return true;
    // The tone's level is in 256ths, and lightening counts as full from 100.
    if (ScreenToneMode == 1 && ScreenTone[0].GetValue() <= 0) return true;
    return ScreenToneMode == 2 && ScreenTone[0].GetValue() >= 100;
}
