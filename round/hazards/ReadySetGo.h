#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

// The round intro's count-in: the intro animation's events call the three beats.
class ReadySetGo : public engine::Component {
    ENGINE_TYPE(ReadySetGo, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ReadySetGo";

    ReadySetGo() = default;
    static void Describe(engine::TypeBuilder<ReadySetGo>& type);

    void ReadySfx();
    void SetSfx();
    void GoSfx();
};
