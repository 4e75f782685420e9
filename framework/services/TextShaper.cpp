/*
 * Passes both text calls to the installed shaper, or copies the text into a new string while none
 * is held, so the caller owns the result either way.
 */
#include "framework/services/TextShaper.h"

#include <utility>

namespace BraskEngine {

namespace {

// Built on first use, whatever the order of static initialisation.
std::shared_ptr<const TextShaper::IShaper>& InstalledShaper() {
    static std::shared_ptr<const TextShaper::IShaper> shaper;
    return shaper;
}

}  // namespace

std::string TextShaper::ShapeArabic(std::string_view text, bool reorderRightToLeft) {
    const auto& shaper = InstalledShaper();
    return shaper ? shaper->ShapeArabic(text, reorderRightToLeft) : std::string(text);
}

std::string TextShaper::AdjustThaiGlyphPositions(std::string_view text) {
    const auto& shaper = InstalledShaper();
    return shaper ? shaper->AdjustThaiGlyphPositions(text) : std::string(text);
}

void TextShaper::Install(std::shared_ptr<const IShaper> shaper) { InstalledShaper() = std::move(shaper); }

}  // namespace BraskEngine
