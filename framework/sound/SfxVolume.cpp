/*
 * Registers the effects slider type and passes its editor names to DescribeSlider, along with the
 * handler's member pointer.
 */
#include "framework/sound/SfxVolume.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(SfxVolume)

void SfxVolume::Describe(engine::TypeBuilder<SfxVolume>& type) {
    DescribeSlider(type, "_sliderSfx", "_spriteSfxOn", "_spriteSfxOff", "OnSfxSliderChanged",
                   &SfxVolume::OnSfxSliderChanged);
}

}  // namespace BraskEngine
