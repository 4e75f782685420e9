#pragma once

#include "diagnostics/debugtext/DebugFloatingText.h"
#include "diagnostics/debugtext/DebugRenderPrefabPool.h"

#include "engine/core/TypeRegistry.h"

// The pool of the floating debug texts: copies of the template resource "DebugFloatingText", given back
// at the end of every frame.
class DebugFloatingTextPool final
    : public BraskEngine::DebugRenderPrefabPool<DebugFloatingTextPool, DebugFloatingText> {
    using RenderPool = BraskEngine::DebugRenderPrefabPool<DebugFloatingTextPool, DebugFloatingText>;
    ENGINE_TYPE(DebugFloatingTextPool, RenderPool)
public:
    static constexpr const char* TYPE_NAME = "DebugFloatingTextPool";
    static constexpr const char* PREFAB_NAME = "DebugFloatingText";

    DebugFloatingTextPool() = default;

    engine::GameObject* _pPrefab() override;
};
