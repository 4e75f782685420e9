#pragma once

#include <array>
#include <cstddef>
#include <string>

class Level;

namespace level_check {

// The hazards a level can bring, in the order the round steps them.
enum class eHazard { VINES = 0, UFO = 1, BUBBLES = 2, FIRE = 3, SWIRL = 4, AVALANCHE = 5, COUNT = 6 };

inline constexpr size_t HAZARD_COUNT = static_cast<size_t>(eHazard::COUNT);

const char* HazardName(eHazard hazard);

// Which hazards a round brings and which of them were seen at work on the play screen: a card with a vine,
// a bubble or fire, a card zapped by the UFO, the fairy's swirl, the avalanche.
class HazardWatch {
public:
    // The hazards the level's design data switches on.
    void Configure(const Level& level);
    // Looks at the play screen once: call it every frame of the round.
    void Observe();

    bool IsConfigured(eHazard hazard) const { return _configured[Index(hazard)]; }
    bool WasMet(eHazard hazard) const { return _met[Index(hazard)]; }
    // Configured hazards that never showed, as "UFO,FIRE"; empty when every one showed.
    std::string NeverMet() const;
    // Configured hazards, each with "+" when it showed and "-" when not, as "VINES+ UFO-".
    std::string Describe() const;

private:
    static size_t Index(eHazard hazard) { return static_cast<size_t>(hazard); }
    void Meet(eHazard hazard) { _met[Index(hazard)] = true; }

    std::array<bool, HAZARD_COUNT> _configured{};
    std::array<bool, HAZARD_COUNT> _met{};
};

}  // namespace level_check
