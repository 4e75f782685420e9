#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace Kavenor {

// A text of the platform's records: none stands for Java's null.
using Text = std::optional<std::string>;

namespace KavenorSdk {

struct Locale {
    static constexpr const char* TYPE_NAME = "KavenorSdk.Locale";
    static void Describe(engine::RecordBuilder<Locale>& type);

    Text language;  // a language code such as en
    Text country;   // a region code such as US
    Text variant;
};

// A profile whose playerId is none or empty counts as no profile.
struct KavenorProfile {
    static constexpr const char* TYPE_NAME = "KavenorSdk.KavenorProfile";
    static void Describe(engine::RecordBuilder<KavenorProfile>& type);

    Text gamerProfileId;
    Text loggingId;
    Text kavenorAccessToken;
    std::shared_ptr<Locale> locale;
    Text playerId;
};

// The profile logged in now and the one logged in before the change.
struct KavenorSdkState {
    std::shared_ptr<KavenorProfile> currentProfile;
    std::shared_ptr<KavenorProfile> previousProfile;
};

// The places of the platform's menu on screen.
inline constexpr int TOP_LEFT = 1;
inline constexpr int TOP_RIGHT = 2;
inline constexpr int BOTTOM_LEFT = 3;
inline constexpr int BOTTOM_RIGHT = 4;
inline constexpr int CENTER_RIGHT = 5;

}  // namespace KavenorSdk

// The SDK's feature objects.
enum class Feature {
    PlayerIdentity = 0,
    Messaging = 1,
    CloudSave = 2,
    Stats = 3,
    Leaderboards = 4,
    SecondScreenInputController = 5,
    Achievements = 6,
};

}  // namespace Kavenor
