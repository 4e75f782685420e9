/*
 * Describes the fake user records field by field for the engine's type system, and teaches its
 * field codecs to read, write and copy a list of them. Single entries go through the codec of one
 * user; the list code adds the handling of bad entries.
 */
#include "platform/facades/KavenorFacade.h"

#include "engine/core/Log.h"
#include "engine/core/NullableFieldCodecs.h"
#include "engine/core/TypeBuilder.h"

#include <stdexcept>

namespace BraskEngine::Kavenor {

void FakePlayerIdentity::Describe(engine::RecordBuilder<FakePlayerIdentity>& type) {
    ENGINE_FIELD(type, _playerId);
    ENGINE_FIELD(type, _handle);
}

void FakeUser::Describe(engine::RecordBuilder<FakeUser>& type) {
    ENGINE_FIELD(type, _profile);
    ENGINE_FIELD(type, _identity);
}

}  // namespace BraskEngine::Kavenor

namespace engine {

using BraskEngine::Kavenor::FakeUser;
using BraskEngine::Kavenor::KavenorFacade;

std::string FieldCodec<std::vector<FakeUser>>::TypeName() { return "list<" + FieldCodec<FakeUser>::TypeName() + ">"; }

// Throws when the value is not a list, and leaves the field as it was. An entry that cannot be
// read is logged with its index and left out, so later users move up: with entries 0, 1 and 2 and
// a bad entry 1, the field ends with two users.
void FieldCodec<std::vector<FakeUser>>::Read(std::vector<FakeUser>& field, const nlohmann::json& value,
                                             ReadContext& context) {
    if (!value.is_array()) throw std::invalid_argument("a list is expected");
    std::vector<FakeUser> users;
    for (size_t i = 0; i < value.size(); ++i) {
        if (std::optional<FakeUser> user = ReadExactly<FakeUser>(value[i], context)) {
            users.push_back(std::move(*user));
        } else {
            Log::Error(std::string(KavenorFacade::LOG_TAG) + "_fakeUsers: entry " + std::to_string(i) +
                       " is not a fake user; refused");
        }
    }
    field = std::move(users);
}

nlohmann::json FieldCodec<std::vector<FakeUser>>::Write(const std::vector<FakeUser>& field) {
    nlohmann::json items = nlohmann::json::array();
    for (const FakeUser& user : field) items.push_back(FieldCodec<FakeUser>::Write(user));
    return items;
}

// Fills a separate list first, so the target keeps its old users until each copy has succeeded.
void FieldCodec<std::vector<FakeUser>>::Copy(const std::vector<FakeUser>& from, std::vector<FakeUser>& to,
                                             const CopyContext& context) {
    std::vector<FakeUser> users(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<FakeUser>::Copy(from[i], users[i], context);
    to = std::move(users);
}

}  // namespace engine
