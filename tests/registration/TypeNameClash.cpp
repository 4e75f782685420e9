// Registers two component types under the name "Clock": the program must stop at its start-up.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <iostream>

namespace clash_a {
class Clock final : public engine::Component {
    ENGINE_TYPE(Clock, engine::Component)
};
ENGINE_REGISTER_TYPE(Clock)
}  // namespace clash_a

namespace clash_b {
class Clock final : public engine::Component {
    ENGINE_TYPE(Clock, engine::Component)
};
ENGINE_REGISTER_TYPE(Clock)
}  // namespace clash_b

int main() {
    std::cout << "started despite the clash\n";
    return 0;
}
