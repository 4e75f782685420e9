/*
 * Lists the fields of the locale and profile records for the engine's RecordBuilder. A member
 * added to either struct needs its own line here to reach the builder.
 */
#include "platform/sdk/KavenorSdkTypes.h"

#include "engine/core/NullableFieldCodecs.h"

namespace Kavenor::KavenorSdk {

void Locale::Describe(engine::RecordBuilder<Locale>& type) {
    ENGINE_FIELD(type, language);
    ENGINE_FIELD(type, country);
    ENGINE_FIELD(type, variant);
}

void KavenorProfile::Describe(engine::RecordBuilder<KavenorProfile>& type) {
    ENGINE_FIELD(type, gamerProfileId);
    ENGINE_FIELD(type, loggingId);
    ENGINE_FIELD(type, kavenorAccessToken);
    ENGINE_FIELD(type, locale);
    ENGINE_FIELD(type, playerId);
}

}  // namespace Kavenor::KavenorSdk
