/*
 * Resets the C and C++ global locales when the component is created; streams built earlier keep
 * their own locale.
 */
#include "utilities/platform/InvariantCultureFix.h"

#include "engine/core/TypeBuilder.h"

#include <clocale>
#include <locale>

namespace BraskEngine {

void InvariantCultureFix::Apply() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

void InvariantCultureFix::OnCreate() { Apply(); }

ENGINE_REGISTER_TYPE(InvariantCultureFix)

}  // namespace BraskEngine
