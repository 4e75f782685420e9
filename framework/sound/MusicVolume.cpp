/*
 * Registers the music slider type and gives DescribeSlider the names of its slider, two sprites
 * and change handler.
 */
#include "framework/sound/MusicVolume.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(MusicVolume)

void MusicVolume::Describe(engine::TypeBuilder<MusicVolume>& type) {
    DescribeSlider(type, "_sliderMusic", "_spriteMusicOn", "_spriteMusicOff", "OnMusicSliderChanged",
                   &MusicVolume::OnMusicSliderChanged);
}

}  // namespace BraskEngine
